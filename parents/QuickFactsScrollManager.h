#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Object;
class Sprite;
}  // namespace engine

// The quick-facts carousel: fact pages 727 units apart on its content object, a row of page
// dots, a turn forward every 5 s (back to the first page in one move after the last), and a
// page turn by a drag.
class QuickFactsScrollManager : public engine::Component,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler {
  public:
    static constexpr float kPageWidth = 727;
    static constexpr double kFirstTurn = 3;
    static constexpr double kPeriod = 5;
    static constexpr double kMove = 0.7;
    static constexpr double kMoveHome = 0.5;
    static constexpr double kDragLock = 0.8;
    static constexpr double kDragGate = 1;

    engine::Ref<engine::Object> circlePanel;
    std::shared_ptr<engine::Sprite> circleEnable, circleDisable;
    int circleEnableCount = 0;
    int direction = 1;
    bool directionChangedThroughSwipe = false;
    bool IsAnimationStarted = true;
    engine::Vec2 touchDownPos{}, SwipeMovePosition{};

    void OnSwipe(int SwipeDirection);
    void StartAnimation();
    void animComp();
    int pageCount() const;

    void onBeginDrag(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;

  protected:
    void awake() override;
    void start() override;

  private:
    bool onFirstPage() const;
};
