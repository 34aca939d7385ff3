/*
 * Gives the settings pages one place to reach the panel, the screen stack and the outreach
 * features. The tap feedback does nothing when no panel is live. Sharing, opening an app, and the
 * star and story screens use their ParentsLinks entry when it is set, and otherwise log a line or
 * open the screen by name. replacePanel relies on panelCovered, closePanelNow and grantIfCovered
 * running in that order.
 */
#include "parents/PanelSteps.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "foundation/screens/AdultAccess.h"
#include "foundation/screens/StackManager.h"
#include "parents/ParentsLinks.h"
#include "parents/Setting_Panel_New.h"
#include "shell/GameUIController.h"

namespace panelsteps {

engine::Object* findNamed(engine::Object* root, std::string_view name) {
    // A destroyed object is skipped together with everything below it.
    if (!root || root->isDestroyed()) return nullptr;
    if (root->name() == name) return root;
    for (engine::Object* child : root->children())
        if (engine::Object* found = findNamed(child, name)) return found;
    return nullptr;
}

void ring() {
    if (Setting_Panel_New* panel = Setting_Panel_New::Instance->get())
        panel->BtnClickRingParticle();
}

void panelClick() {
    if (Setting_Panel_New* panel = Setting_Panel_New::Instance->get())
        panel->onButtonClickSoundForSetting();
}

engine::Object* open(std::string_view name) {
    return StackManager::Instance()->SpawnUIScreen(name);
}

bool panelCovered() {
    // Has to be asked while the panel is still live: with no panel the answer is false, and the
    // adult access would not pass to the next screen.
    Setting_Panel_New* panel = Setting_Panel_New::Instance->get();
    return panel && AdultAccess::covers(panel->object());
}

void closePanelNow() {
    // The call names no screen, so the panel must be on top when this runs.
    StackManager::Instance()->OnBackButtonPressed(true);
}

void grantIfCovered(bool covered, engine::Object* screen) {
    // Does nothing when the panel was not covered or when the new screen failed to open.
    if (covered && screen) AdultAccess::grant(screen);
}

void share(const std::string& appName, int place) {
    if (auto& link = ParentsLinks::onNativeShare.get()) {
        link(appName, place);
        return;
    }
    engine::Log::info("Share: not available");
}

void openApplication(const std::string& key) {
    if (auto& link = ParentsLinks::openApplicationInDevice.get()) {
        link(key);
        return;
    }
    engine::Log::info("OpenApplicationInDevice " + key + ": not available");
}

engine::Object* openStarForGame(bool fromRateUsButton) {
    if (auto& link = ParentsLinks::openStarForGame.get()) return link(fromRateUsButton);
    return open("StarForGame");
}

engine::Object* openStoryVideo() {
    if (ParentsLinks::openStoryVideo) return ParentsLinks::openStoryVideo();
    return open("OurStory_Video");
}

engine::Object* openStoryScreen() {
    if (auto& link = ParentsLinks::openStoryScreen.get()) return link();
    return open("OurStoryScreen");
}

bool storyVideoOnDevice() {
    // Called without testing the hook first, because it is declared with false as its answer while
    // unset.
    return ParentsLinks::isStoryVideoOnDevice();
}

bool internetAvailable() {
    return GameUIController::Instance()->isInternetAvailable();
}

}  // namespace panelsteps
