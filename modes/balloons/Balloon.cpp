/*
 * Holds the lifetime countdown and the pop steps that the balloon classes combine in their own
 * order. A balloon starts with the long countdown, and a pop replaces it with the short one.
 */
#include "modes/balloons/Balloon.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "foundation/effects/ParticleSpawner.h"

namespace {
constexpr double kFade = 0.3;
}

void Balloon::start() {
    Destroyobject(static_cast<float>(kUnpoppedLife));
}

void Balloon::Destroyobject(float Delay) {
    // The running countdown is stopped first so that only one is left: a regular balloon popped at
    // 14 s goes at 16 s, not at 15 s.
    stopCoroutine(kDestroyobject);
    startCoroutine(kDestroyobject, destroyAfter(Delay));
}

engine::Co Balloon::destroyAfter(double delay) {
    co_await engine::waitForSeconds(delay);
    engine::Object::destroy(object());
}

engine::Object* Balloon::image() const {
    return object()->find("Image");
}

void Balloon::stopTweens() {
    engine::doKill(*object());
}

void Balloon::setButtonInteractable(bool interactable) {
    if (auto* button = object()->getComponent<engine::Button>())
        button->setInteractable(interactable);
}

void Balloon::fadeOutImage() {
    if (engine::Object* img = image())
        if (auto* graphic = img->getComponent<engine::Image>()) engine::doFade(*graphic, 0, kFade);
}

void Balloon::showPoolEffect(const std::string& effectName) {
    engine::Ref<engine::Object> effect =
        ParticleSpawner::Spawn(effectName, engine::worldPosition(object()), object());
    engine::Object* o = effect.get();
    if (!o) return;
    // The effect becomes a child before it is centred, because the anchored position is relative
    // to the parent. That position covers only x and y, so z is cleared separately.
    o->setParent(object());
    o->transform().anchoredPosition = {0, 0};
    o->transform().localPosition.z = 0;
    o->setActive(true);
}
