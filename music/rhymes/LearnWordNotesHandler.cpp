/*
 * Paints one tile of the note strip and changes it from its first look to the played one.
 * wordIndex must be set before start runs, because start reads it once to pick the colours;
 * setDisableWord later fades to the played look and shrinks the ring through setWordScale. A part
 * that is not set is skipped, and a rest's colours are left untouched.
 */
#include "music/rhymes/LearnWordNotesHandler.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "music/rhymes/RhymesCSVController.h"

namespace {
constexpr double kScaleSeconds = 0.5;

engine::Color colourOf(const std::string& html) {
    // Text that does not parse as a colour gives white.
    return engine::parse::toColor(html).valueOr(engine::Color::white());
}
}  // namespace

bool LearnWordNotesHandler::isRest() const {
    return wordIndex < 0 || wordIndex >= RhymesCSVController::kKeyCount;
}

void LearnWordNotesHandler::start() {
    // The check must come first: for a rest the controller returns an empty list, and colours[0]
    // would read past its end. Key 0 gives #bf0b07 as dark and #ff1a16 as bright.
    if (isRest()) return;
    const auto colours = RhymesCSVController::Instance()->getEnableWordColor(wordIndex);
    const engine::Color dark = colourOf(colours[0]);
    const engine::Color bright = colourOf(colours[1]);
    if (auto* ring = borderObj.get()) ring->color = dark;
    if (auto* word = BottomTxtObj.get()) word->color = dark;
    if (auto* circle = centerCircleObj.get()) circle->color = bright;
    if (auto* letter = TxtObj.get()) letter->color = engine::Color::white();
}

void LearnWordNotesHandler::setWordKeyValue(const std::string& keyValue) {
    if (auto* letter = TxtObj.get()) letter->text = keyValue;
}

void LearnWordNotesHandler::setRhymesWord(const std::string& word) {
    if (auto* text = BottomTxtObj.get()) text->text = word;
}

void LearnWordNotesHandler::setWordScale(bool isSelected) {
    engine::Image* ring = borderObj.get();
    if (!ring) return;
    const engine::Vec2 v = isSelected ? selectedVector : smallVector;
    const engine::Vec3 to{v.x, v.y, 1};
    if (isFirstTime)
        ring->object()->transform().localScale = to;
    else
        engine::doScale(*ring->object(), to, kScaleSeconds);
    // Cleared only once a ring has been scaled, so a call made without one leaves the next to set
    // the size at once.
    isFirstTime = false;
}

void LearnWordNotesHandler::setDisableWord(float fade) {
    if (isRest()) return;
    const auto colours = RhymesCSVController::Instance()->getDisableWordColor(wordIndex);
    if (auto* ring = borderObj.get()) engine::doColor(*ring, colourOf(colours[0]), fade);
    if (auto* letter = TxtObj.get()) engine::doColor(*letter, colourOf(colours[1]), fade);
    if (auto* circle = centerCircleObj.get())
        engine::doColor(*circle, engine::Color::white(), fade);
    if (auto* word = BottomTxtObj.get()) word->object()->setActive(false);
    setWordScale(false);
}
