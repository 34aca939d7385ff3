/*
 * Runs the rotating slogan text: a repeating call picks the next line, and a coroutine fades it
 * in, holds it and fades it out. ShowCount and currentText carry the state between calls, and
 * onEnable resets both before it starts the repetition. onDisable ends the repetition and leaves
 * the text empty and transparent.
 */
#include "outreach/story/SloganUpdate.h"

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/anim/Tweens.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocaleManager.h"

namespace {

constexpr const char* kShowDisplayText = "ShowDisplayText";
constexpr double kFade = 1.0;
constexpr double kStay = 5.0;

}  // namespace

void SloganUpdate::awake() {
    bindMethod(kShowDisplayText, [this] { ShowDisplayText(); });
}

void SloganUpdate::onEnable() {
    ShowCount = 0;
    currentText = {};
    if (!object()->children().empty())
        if (auto* text = object()->children().front()->getComponent<engine::Text>())
            currentText = engine::Ref<engine::Text>(text);
    invokeRepeating(kShowDisplayText, kFirst, kPeriod);
}

void SloganUpdate::ShowDisplayText() {
    engine::Text* text = currentText.get();
    if (!text) return;
    const char* id = kLines[ShowCount % 3];
    LocaleManager* locale = LocaleManager::cached();
    text->text = locale ? locale->GetTextFromID(id) : std::string(id);
    ++ShowCount;
    stopCoroutine("fadeLine");
    startCoroutine("fadeLine", fadeLine());
}

// One line takes 1 + 5 + 1 = 7 s, so it is cleared 0.8 s before the next call at 7.8 s. The text
// is checked again after each wait, as it may have gone meanwhile.
engine::Co SloganUpdate::fadeLine() {
    engine::Ref<engine::Text> text = currentText;
    if (!text.get()) co_return;
    engine::doFade(*text, 1, kFade).setEase(engine::Ease::Linear);
    co_await engine::waitForSeconds(kFade + kStay);
    if (!text.get()) co_return;
    engine::doFade(*text, 0, kFade).setEase(engine::Ease::Linear);
    co_await engine::waitForSeconds(kFade);
    if (text.get()) text->text.clear();
}

void SloganUpdate::onDisable() {
    cancelInvoke(kShowDisplayText);
    engine::Text* text = currentText.get();
    if (!text) return;
    text->text.clear();
    // A fade under way would bring the emptied text back into view.
    engine::Tweens::of(engine()).kill(text);
    text->color.a = 0;
}

void registerSloganUpdateType(engine::ComponentRegistry& registry) {
    registry.add<SloganUpdate>("SloganUpdate");
}
