/*
 * Supplies the two steps that differ for the story hint: which main-menu button is lifted, and
 * what following it does. Both look the menu up afresh and do nothing without one.
 */
#include "outreach/story/OurStoryInitialHelpPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "shell/MainScreen.h"

engine::Object* OurStoryInitialHelpPopup::menuButton() const {
    MainScreen* menu = MainScreen::Instance->get();
    return menu ? menu->WhyItsFreeButton.get() : nullptr;
}

void OurStoryInitialHelpPopup::followMainButton() {
    if (MainScreen* menu = MainScreen::Instance->get()) menu->UpdateResolution();
}

void registerOurStoryInitialHelpPopupType(engine::ComponentRegistry& registry) {
    registry.add<OurStoryInitialHelpPopup>("OurStoryInitialHelpPopup",
                                           [](auto& f) { MenuButtonHint::describe(f); });
}
