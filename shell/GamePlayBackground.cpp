/*
 * Fills the gameplay screen's backdrop while it is enabled. Enabling clears leftover active
 * children, spawns the template numbered by GameUIController's GamePlayBG and stretches it over
 * this object; disabling destroys it through the reference kept in between. The number is read
 * only on enabling, so a change while shown waits for the next showing.
 */
#include "shell/GamePlayBackground.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/RectLayout.h"
#include "foundation/screens/StackManager.h"
#include "shell/GamePlayUI.h"
#include "shell/GameUIController.h"

void GamePlayBackground::awake() {
    bindMethod("SoundChangeEventFire", [this] { SoundChangeEventFire(); });
}

void GamePlayBackground::onEnable() {
    for (engine::Object* child : object()->children())
        if (child->activeSelf()) engine::Object::destroy(child);
    // With GamePlayBG 1 the path ends in "Background-1".
    const std::string path =
        kBackgroundFolder + std::to_string(GameUIController::Instance()->GamePlayBG);
    engine::Object* made =
        StackManager::Instance()->SpawnPrefabFromResources(path, false, nullptr, false);
    Main_GamePlay_Background = engine::Ref<engine::Object>(made);
    if (!made) return;  // the loader logged why
    made->setParent(object());
    engine::Transform& t = made->transform();
    // Anchors at opposite corners with zero offsets tie the picture's edges to the parent's.
    t.isRect = true;
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    t.anchoredPosition = {0, 0};
    t.localPosition.z = 0;
    engine::setOffsetMin(made, {0, 0});
    engine::setOffsetMax(made, {0, 0});
    t.localScale = {1, 1, 1};
    made->setActive(true);
}

void GamePlayBackground::onDisable() {
    if (engine::Object* shown = Main_GamePlay_Background.get()) engine::Object::destroy(shown);
    Main_GamePlay_Background.reset();
}

void GamePlayBackground::SoundChangeEventFire() {
    if (GamePlayUI* gameplay = GamePlayUI::Instance->get()) gameplay->onMusicChangeCalled();
}
