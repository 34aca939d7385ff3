/*
 * Runs the featured-app view, whose state is one key, CurrentActiveGame. The awake step binds the
 * buttons and shows the matching mark and banner; a click on another app moves the selection and
 * refreshes the bottom label. The bottom button closes the input gate and schedules
 * OpenApplication, which passes the key to SpotAdsController. Button, banner and table row are
 * tied together by the app's key alone, so the object names must match it.
 */
#include "outreach/SpotAds_Screen.h"

#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/localization/LocalizationExtention.h"
#include "outreach/SpotAdsController.h"

namespace {

constexpr const char* kOpenApplication = "OpenApplication";
constexpr const char* kParentsTag = "Txt-ParentsTag";

// Looks at direct children only and returns the first match, or null for a missing parent or name.
engine::Object* childNamed(engine::Object* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (engine::Object* child : parent->children())
        if (child->name() == name) return child;
    return nullptr;
}

}  // namespace

void SpotAds_Screen::awake() {
    // The delayed invoke in onDownloadOrPlayButtonClick finds the method by this name, so it must
    // be bound before a click.
    bindMethod(kOpenApplication, [this] { OpenApplication(); });
    // The handlers capture this view and raw child pointers and are joined with this view as
    // owner; onDestroy removes them by that same owner.
    if (engine::Object* panel = btnGameObjectPanel.get())
        for (engine::Object* app : panel->children())
            downloadpopup::bindClick(app->getComponent<engine::Button>(), this,
                                     [this, app] { onGameClick(app); });
    if (engine::Object* bottom = btnDownload.get())
        downloadpopup::bindClick(bottom->getComponent<engine::Button>(), this,
                                 [this, bottom] { onDownloadOrPlayButtonClick(bottom); });
    // Only the selected app's mark and banner show, whatever the template left on.
    for (engine::Object* panel : {btnGameObjectPanel.get(), BigBaneerPanel.get()})
        if (panel)
            for (engine::Object* app : panel->children())
                showSelection(app->name(), app->name() == CurrentActiveGame);
}

void SpotAds_Screen::onDestroy() {
    if (engine::Object* panel = btnGameObjectPanel.get())
        for (engine::Object* app : panel->children())
            downloadpopup::unbindClick(app->getComponent<engine::Button>(), this);
    if (engine::Object* bottom = btnDownload.get())
        downloadpopup::unbindClick(bottom->getComponent<engine::Button>(), this);
}

void SpotAds_Screen::start() {
    // A failed write is only logged: the view still opens, but the help step keeps its earlier
    // stored value.
    if (auto* prefs = engine().service<engine::Preferences>();
        prefs && !prefs->setInt(kHelpStep, 3))
        engine::Log::error(std::string("Other apps: ") + kHelpStep + " was not stored");
    BottomButtonActive();
}

void SpotAds_Screen::onEnable() {
    engine::Object* category = GoogleCategory.get();
    if (!category) return;
    category->setActive(false);
    // The tag is a sibling of the category object. Its position is set outright, not shifted, so
    // showing the view repeatedly does not move it further.
    if (engine::Object* tag = childNamed(category->parent(), kParentsTag))
        tag->transform().anchoredPosition = {0, -5};
}

// Must run after CurrentActiveGame changes, since it looks that key up. With no controller, or a
// key not in its table, the label is the download one.
void SpotAds_Screen::BottomButtonActive() {
    engine::Object* bottom = btnDownload.get();
    engine::Object* label = bottom ? bottom->find("Text") : nullptr;
    auto* text = label ? label->getComponent<engine::Text>() : nullptr;
    if (!text) return;
    const SpotAdsController* apps = SpotAdsController::cached();
    const bool installed = apps && apps->isApplicationInstall(CurrentActiveGame);
    LocalizationExtention::setTextWithID(text, installed ? PlayNowTxtID : DownloadNowTxtID);
}

void SpotAds_Screen::showSelection(const std::string& key, bool shown) {
    // The mark is the button's first child, so the order of children in the template matters. A
    // key without a button or banner is passed over.
    if (engine::Object* button = childNamed(btnGameObjectPanel.get(), key))
        if (!button->children().empty()) button->children().front()->setActive(shown);
    if (engine::Object* banner = childNamed(BigBaneerPanel.get(), key)) banner->setActive(shown);
}

// The 0.5 s gate outlasts the 0.4 s open delay: after a press at 0 s, the app opens at 0.4 s,
// before input is due back at 0.5 s. This keeps a second press from queueing another opening
// meanwhile.
void SpotAds_Screen::closeGate() {
    InputController* gate = InputController::Instance();
    if (!gate) return;
    if (KeyboardNavigationController::isKeyBoardNavigation.get())
        gate->DisableInputForDelayKeyBoard(kGateDelay);
    else
        gate->DisableInputForDelay(kGateDelay);
}

void SpotAds_Screen::onGameClick(engine::Object* button) {
    if (!downloadpopup::gateOpen() || !button) return;
    // The selected app's button again: not even the click.
    if (button->name() == CurrentActiveGame) return;
    closeGate();
    downloadpopup::click();
    downloadpopup::bounce(button);
    // The old mark and banner are hidden while CurrentActiveGame still holds the old key; only
    // then is it overwritten.
    showSelection(CurrentActiveGame, false);
    showSelection(button->name(), true);
    CurrentActiveGame = button->name();
    BottomButtonActive();
}

void SpotAds_Screen::onDownloadOrPlayButtonClick(engine::Object* button) {
    if (!downloadpopup::gateOpen()) return;
    closeGate();
    downloadpopup::click();
    downloadpopup::bounce(button);
    invoke(kOpenApplication, kOpenDelay);
}

void SpotAds_Screen::OpenApplication() {
    SpotAdsController* apps = SpotAdsController::cached();
    if (!apps) {
        engine::Log::error("Other apps: no SpotAdsController in the stage");
        return;
    }
    // Uses the key selected now, not one remembered from the press; the closed gate keeps
    // onGameClick from changing it in between.
    apps->OpenApplicationInDevice(CurrentActiveGame);
}
