#pragma once

#include <string>
#include <string_view>

namespace engine {
class Object;
}

// The steps the pages of the settings panel share: the panel's tap feedback, opening a screen
// by name over the panel or in its place, and the outreach calls with their fallbacks.
namespace panelsteps {

// NativeShareController's share place of the settings screen.
constexpr int kShareSettingScreen = 1;

// The object of that name at or below `root`, shown or not, depth first; none when absent.
engine::Object* findNamed(engine::Object* root, std::string_view name);

// The panel's ring at the touch and its own click, through Setting_Panel_New::Instance; nothing
// while no panel is live.
void ring();
void panelClick();
// Opens a screen over the top screen; none (logged by the stack) when it does not exist.
engine::Object* open(std::string_view name);
// Closes the settings panel (a forced back step) and opens what `opener` opens in its place;
// the adult access that covered the panel goes to the new screen.
template <class Opener>
engine::Object* replacePanel(Opener opener);
bool panelCovered();
// One forced back step: the panel, on top, closes.
void closePanelNow();
void grantIfCovered(bool covered, engine::Object* screen);
// The outreach calls, with the fallbacks of ParentsLinks.
void share(const std::string& appName, int place);
void openApplication(const std::string& key);
engine::Object* openStarForGame(bool fromRateUsButton);
engine::Object* openStoryVideo();
engine::Object* openStoryScreen();
bool storyVideoOnDevice();
bool internetAvailable();

template <class Opener>
engine::Object* replacePanel(Opener opener) {
    const bool covered = panelCovered();
    closePanelNow();
    engine::Object* opened = opener();
    grantIfCovered(covered, opened);
    return opened;
}

}  // namespace panelsteps
