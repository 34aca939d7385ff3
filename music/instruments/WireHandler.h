#pragma once

#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

// A string of the guitar, harp or violin: entering it (a finger touching down or sliding on, or
// the mouse moving on) shakes it, announces its clip number and throws a burst of note
// particles, at most one per cooldown. Pointer down and exit do nothing.
class WireHandler : public engine::Component,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerDownHandler,
                    public engine::IPointerExitHandler {
  public:
    int ClipNum = 0;
    engine::Ref<engine::Animator> Wire_Animator;
    std::string Particle_BtnPress;  // the note particles' template
    engine::Ref<engine::Object> MusicNotesParentObj;
    bool isShowParticles = true;

    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerDown(engine::PointerEventData&) override {}
    void onPointerExit(engine::PointerEventData&) override {}

  protected:
    virtual const char* shakeTrigger() const = 0;
    virtual double particleCooldown() const = 0;
    virtual void announce(int clipNum) = 0;
    void onEnable() override { isShowParticles = true; }

  private:
    engine::Co spawnMusicNotesParticle();
};

class GuitarWireHandler : public WireHandler {
  public:
    static inline engine::ClassWide<engine::Event<int>> OnBtnPlay;

  protected:
    const char* shakeTrigger() const override { return "playGuitar"; }
    double particleCooldown() const override { return 0.3; }
    void announce(int clipNum) override { OnBtnPlay->raise(clipNum); }
};

class HarpWireHandler : public WireHandler {
  public:
    static inline engine::ClassWide<engine::Event<int>> OnBtnPlay;

  protected:
    const char* shakeTrigger() const override { return "playHarp"; }
    double particleCooldown() const override { return 1.5; }
    void announce(int clipNum) override { OnBtnPlay->raise(clipNum); }
};

class ViolinWireHandler : public WireHandler {
  public:
    static inline engine::ClassWide<engine::Event<int>> OnBtnPlay;

  protected:
    const char* shakeTrigger() const override { return "playViolin"; }
    double particleCooldown() const override { return 1.5; }
    void announce(int clipNum) override { OnBtnPlay->raise(clipNum); }
};
