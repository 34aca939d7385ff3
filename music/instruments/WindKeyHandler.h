#pragma once

#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "music/instruments/InstrumentSupport.h"

// A key of the saxophone or trumpet, or a xylophone bar: entering it presses it, throws its
// press particle and announces its number; leaving it plays the release, during which (one
// frame plus a short wait) the key ignores the pointer. The number comes from a digit in an
// object name; a name without one still presses and throws, and announces -1 (no clip).
class WindKeyHandler : public engine::Component,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerExitHandler {
  public:
    std::string Press_Particle;  // the press particle's template
    int soundClipNum = -1;
    bool _isAnimationStart = false;

    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;

  protected:
    virtual void pressLook() = 0;
    virtual bool pressesOnDown() const = 0;
    // The tweens of the release; the colour follows a frame later.
    virtual void releaseTweens() = 0;
    virtual engine::Color releaseColor() const = 0;
    virtual double busyAfterRelease() const = 0;
    // The name that carries the digit and the digit's place in it.
    virtual std::string numberSource(engine::PointerEventData& e) const;
    virtual size_t digitIndex() const = 0;
    virtual void throwParticle();
    virtual void announce(int number) = 0;

    void start() override;
    engine::Image* image() const { return image_.get(); }
    engine::Co playAnimation();

  private:
    engine::Ref<engine::Image> image_;
    instruments::OnceLog badName_;
};

class SaxophoneBtnHandler : public WindKeyHandler {
  public:
    static inline engine::ClassWide<engine::Event<int>> OnNotesClick;
    engine::Vec3 Release_btnScale{1, 1, 1};

  protected:
    void pressLook() override;
    bool pressesOnDown() const override { return false; }
    void releaseTweens() override;
    engine::Color releaseColor() const override { return engine::Color::white(); }
    double busyAfterRelease() const override { return 0.1; }
    size_t digitIndex() const override { return 5; }
    void announce(int number) override { OnNotesClick->raise(number); }
};

class TrumpetBtnHandler : public WindKeyHandler {
  public:
    static inline engine::ClassWide<engine::Event<int>> OnNotesClick;
    engine::Vec3 Press_btnScale{1.05f, 0.9f, 1};
    engine::Vec3 Release_btnScale{1, 1, 1};
    engine::Color Press_btnColor{0.65f, 0.65f, 0.65f, 1};
    engine::Color Release_btnColor = engine::Color::white();

  protected:
    void pressLook() override;
    bool pressesOnDown() const override { return true; }
    void releaseTweens() override;
    engine::Color releaseColor() const override { return Release_btnColor; }
    double busyAfterRelease() const override { return 0.1; }
    size_t digitIndex() const override { return 5; }
    void announce(int number) override { OnNotesClick->raise(number); }
};

class XylophoneBarHandler : public WindKeyHandler {
  public:
    static inline engine::ClassWide<engine::Event<int>> OnBarsTab;
    engine::Vec3 Press_btnScale{0.95f, 0.95f, 0.95f};
    engine::Vec3 Release_btnScale{1, 1, 1};
    engine::Color Press_BarsColor{0.65f, 0.65f, 0.65f, 1};
    engine::Color Release_BarsColor = engine::Color::white();
    engine::Color particle_Color = engine::Color::white();
    engine::Ref<engine::Object> PaticleColorObj;

  protected:
    void pressLook() override;
    bool pressesOnDown() const override { return true; }
    void releaseTweens() override;
    engine::Color releaseColor() const override { return Release_BarsColor; }
    double busyAfterRelease() const override { return 0.05; }
    std::string numberSource(engine::PointerEventData& e) const override { return objectName(); }
    size_t digitIndex() const override { return 14; }
    void throwParticle() override;
    void announce(int number) override { OnBarsTab->raise(number); }
};
