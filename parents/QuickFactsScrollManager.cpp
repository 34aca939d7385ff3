/*
 * Turns the pages of a horizontal strip by timer and by drag, and keeps a row of dots in step.
 * start schedules the first OnSwipe, which guards both ends and calls StartAnimation; that moves
 * the strip, schedules animComp for the end of the move and itself for the next turn. Timer and
 * drags share circleEnableCount, the zero-based page, and direction, the way of the next turn. A
 * swipe cancels the pending turn and begins a new period with its own.
 */
#include "parents/QuickFactsScrollManager.h"

#include <cmath>

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "foundation/input/InputController.h"

void QuickFactsScrollManager::awake() {
    // The dots are looked up under the grandparent. If they are not found and circlePanel is
    // empty, pageCount falls back to the strip's own children.
    if (object()->parent())
        if (engine::Object* dots =
                object()->parent()->parent() ? object()->parent()->parent()->find("Dots") : nullptr)
            circlePanel = engine::Ref<engine::Object>(dots);
    bindMethod("CallSwiping", [this] { OnSwipe(1); });
    bindMethod("StartAnimation", [this] { StartAnimation(); });
    bindMethod("animComp", [this] { animComp(); });
    // Going by its use, IsAnimationStarted is true while drags are accepted and false during a
    // turn.
    bindMethod("resetAnimBool", [this] { IsAnimationStarted = true; });
}

void QuickFactsScrollManager::start() {
    invoke("CallSwiping", kFirstTurn);
}

int QuickFactsScrollManager::pageCount() const {
    engine::Object* dots = circlePanel.get();
    return dots ? dots->childCount() : object()->childCount();
}

bool QuickFactsScrollManager::onFirstPage() const {
    return std::abs(object()->transform().anchoredPosition.x) < 0.5f;
}

void QuickFactsScrollManager::OnSwipe(int SwipeDirection) {
    // With one page or none the call from start ends here, so no timer is set going.
    if (SwipeDirection == 1 && circleEnableCount + 1 >= pageCount()) return;
    if (SwipeDirection == -1 && onFirstPage()) return;
    cancelInvoke("StartAnimation");
    // Marks a turn against the current direction; animComp then flips direction back, so the timer
    // goes on the way it was going.
    if (SwipeDirection != direction) directionChangedThroughSwipe = true;
    direction = SwipeDirection;
    StartAnimation();
}

void QuickFactsScrollManager::StartAnimation() {
    IsAnimationStarted = false;
    invoke("resetAnimBool", kDragLock);
    engine::Object* content = object();
    // The target is counted from the current x, so a turn has to begin at rest on a page. The 0.8
    // s drag lock therefore outlasts the 0.7 s move.
    const float x = content->transform().anchoredPosition.x;
    engine::doKill(*content);
    if (direction == 1) {
        ++circleEnableCount;
        engine::doAnchorPosX(*content, x - kPageWidth, kMove).setEase(engine::Ease::Linear);
    } else if (circleEnableCount + 1 == pageCount()) {
        // On the last page a backward direction means going home: with 4 pages, count 3 becomes 0
        // and x returns to 0 in one move.
        direction = 1;
        circleEnableCount = 0;
        engine::doAnchorPosX(*content, 0, kMoveHome).setEase(engine::Ease::Linear);
    } else {
        --circleEnableCount;
        engine::doAnchorPosX(*content, x + kPageWidth, kMove).setEase(engine::Ease::Linear);
    }
    invoke("animComp", kMove);
    invoke("StartAnimation", kPeriod);
}

void QuickFactsScrollManager::animComp() {
    if (engine::Object* dots = circlePanel.get()) {
        int k = 0;
        for (engine::Object* dot : dots->children()) {
            if (auto* image = dot->getComponent<engine::Image>()) {
                const auto& sprite = k == circleEnableCount ? circleEnable : circleDisable;
                if (sprite) image->sprite = sprite;
                image->color = k == circleEnableCount ? engine::Color{1, 0.55f, 0.1f, 1}
                                                      : engine::Color{0.75f, 0.75f, 0.75f, 1};
            }
            // Children without an Image are counted too, so k stays the child index that
            // circleEnableCount refers to.
            ++k;
        }
    }
    if (directionChangedThroughSwipe) {
        directionChangedThroughSwipe = false;
        direction = -direction;
    }
    // Reaching the last page sets direction to -1, which StartAnimation reads there as the move
    // home; on page 0 it becomes forward again.
    if (direction == 1 && circleEnableCount + 1 == pageCount())
        direction = -1;
    else if (direction == -1 && circleEnableCount == 0)
        direction = 1;
}

void QuickFactsScrollManager::onBeginDrag(engine::PointerEventData& e) {
    if (InputController::canInput() && IsAnimationStarted) touchDownPos = e.position;
}

void QuickFactsScrollManager::onDrag(engine::PointerEventData& e) {
    if (!InputController::canInput() || !IsAnimationStarted) return;
    SwipeMovePosition = e.position;
    const float dx = SwipeMovePosition.x - touchDownPos.x;
    // A drag to the right goes back. Any nonzero distance is enough, so input is disabled for 1 s
    // to keep one drag from turning several pages.
    if (dx > 0 && circleEnableCount > 0) {
        InputController::Instance()->DisableInputForDelay(kDragGate);
        OnSwipe(-1);
    } else if (dx < 0 && circleEnableCount <= pageCount() - 2) {
        InputController::Instance()->DisableInputForDelay(kDragGate);
        OnSwipe(1);
    }
}
