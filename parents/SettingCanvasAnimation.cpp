/*
 * Plays a page's entrance: enabling the page puts its groups into their start state and runs a
 * coroutine that shows them one after another, and disabling it stops the coroutine and resets
 * them. Both work on one list, which awake fills when the template gives none.
 */
#include "parents/SettingCanvasAnimation.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

void SettingCanvasAnimation::awake() {
    if (!lstCanvasObects.empty()) return;
    // Without a list in the template, the page's own groups below it, in order.
    for (auto* group : object()->getComponentsInChildren<engine::CanvasGroup>(true))
        if (group->object() != object()) lstCanvasObects.emplace_back(group);
}

void SettingCanvasAnimation::SetAlphaDown() {
    for (auto& ref : lstCanvasObects)
        if (engine::CanvasGroup* group = ref.get()) {
            // A tween still running would overwrite the values set next.
            engine::doKill(*group->object());
            group->alpha = 0;
            group->object()->transform().localScale = {kStartScale, kStartScale, 1};
        }
}

void SettingCanvasAnimation::SetAlphaUp() {
    for (auto& ref : lstCanvasObects)
        if (engine::CanvasGroup* group = ref.get()) {
            engine::doKill(*group->object());
            group->alpha = 1;
            group->object()->transform().localScale = {1, 1, 1};
        }
}

void SettingCanvasAnimation::onEnable() {
    SetAlphaDown();
    startCoroutine("StartAnimationDisplayCanvas", StartAnimationDisplayCanvas());
}

void SettingCanvasAnimation::onDisable() {
    // Stopped before the reset, or it could go on starting tweens afterwards.
    stopCoroutine("StartAnimationDisplayCanvas");
    SetAlphaDown();
}

engine::Co SettingCanvasAnimation::StartAnimationDisplayCanvas() {
    for (std::size_t i = 0; i < lstCanvasObects.size(); ++i) {
        engine::CanvasGroup* group = lstCanvasObects[i].get();
        if (!group) continue;
        engine::Object* o = group->object();
        // A hidden group takes no wait: with the second of three hidden, the third starts 0.07 s
        // after the first.
        if (!o->activeInHierarchy()) {
            group->alpha = 1;
            o->transform().localScale = {1, 1, 1};
            continue;
        }
        engine::doFade(*group, 1, kGrow).setEase(engine::Ease::Linear);
        engine::doScale(*o, 1.0f, kGrow).setEase(engine::Ease::Linear);
        co_await engine::waitForSeconds(kStagger);
    }
}
