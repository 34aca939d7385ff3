/*
 * Runs the pop of one smiley balloon. The first pointer entry stops its movement, switches to the
 * burst and laughing face, arms its removal, and then asks the spawner for the sounds.
 */
#include "modes/balloons/SmileyballoonExplosion.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "modes/balloons/SmileyballoonSpawner.h"

void SmileyballoonExplosion::onPointerEnter(engine::PointerEventData&) {
    if (!_isDrag) return;
    _isDrag = false;
    stopTweens();
    setButtonInteractable(false);
    SpawnedParticle();
    Destroyobject(static_cast<float>(kPoppedLife));
    // Stays empty when there is no picture to read; the spawner then plays the pop sound without a
    // voice.
    std::string pictureName;
    if (engine::Object* img = image())
        if (auto* graphic = img->getComponent<engine::Image>())
            pictureName = SmileyballoonSpawner::pictureName(graphic->spritePath);
    if (SmileyballoonSpawner* spawner = SmileyballoonSpawner::Instance->get())
        spawner->PlayClip(pictureName);
}

void SmileyballoonExplosion::SpawnedParticle() {
    if (engine::Object* burst = object()->find(kParticle)) burst->setActive(true);
    fadeOutImage();
    engine::Object* laugh = object()->find(kLaugh);
    if (!laugh) return;
    if (auto* picture = laugh->getComponent<engine::Image>()) picture->setEnabled(true);
    auto* animator = laugh->getComponent<engine::Animator>();
    if (animator) animator->setEnabled(true);
    // The trigger is the kind name that the spawner stored, and is sent only while the face is
    // active in the scene.
    if (animator && laugh->activeInHierarchy()) animator->setTrigger(_smileAnimName);
}
