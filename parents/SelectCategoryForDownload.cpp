/*
 * Drives the screen on which a parent picks photo packs to download, one at a time. onEnable sets
 * each container from the rows of PhotoAssetBundleManager and joins its completion event; a click
 * marks the download as running, starts the percentage display and then asks the manager for the
 * pack. The completion handler undoes that state and leads to the success or the error popup.
 * isDownloadPhotoBundle and shownBundleId tie these steps together, telling this screen's download
 * from others. onDisable leaves the event and may reopen the settings panel.
 */
#include "parents/SelectCategoryForDownload.h"

#include <charconv>

#include "content/packs/PhotoAssetBundleManager.h"
#include "content/popups/DownloadCompletePopup.h"
#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/screens/AdultAccess.h"
#include "foundation/screens/StackManager.h"
#include "parents/PanelSteps.h"
#include "parents/SelectCategoryDownloadNavigation.h"
#include "parents/Setting_Panel_New.h"
#include "shell/GameUIController.h"

using namespace downloadpopup;

namespace {

// These names serve both bindMethod and invoke or cancelInvoke, so the two sides cannot drift
// apart.
constexpr const char* kProgress = "DisplayDownloadingProgressTextForImageBundle";
constexpr const char* kProgressPopup = "InvokeDownloadProcessDisplayPopup";
constexpr const char* kSuccess = "DisplaySuccessfullyPopup";
constexpr const char* kClose = "Close";
constexpr const char* kResetNotice = "OpenResetDownloadDataPopup";
constexpr const char* kContainer = "Container_";

void show(engine::Object* o, bool on) {
    if (o) o->setActive(on);
}

engine::Object* child(engine::Object* o, const char* path) {
    return o ? o->find(path) : nullptr;
}

void showOnly(engine::Object* popup, const char* hidden, const char* shown) {
    show(child(popup, hidden), false);
    show(child(popup, shown), true);
}

}  // namespace

// Reads the pack number after the last underscore, and returns 0 for a name that gives none.
// "Container_12" gives 12 if that lies between kFirstPackWithContainer and kLastPack; "Container_"
// and "Container_12a" give 0.
int SelectCategoryForDownload::packIdOf(const std::string& containerName) {
    const std::size_t at = containerName.rfind('_');
    if (at == std::string::npos || at + 1 >= containerName.size()) return 0;
    int id = 0;
    const char* first = containerName.data() + at + 1;
    const char* last = containerName.data() + containerName.size();
    const auto [end, error] = std::from_chars(first, last, id);
    // from_chars stops at the first character that is not a digit, so end has to be compared with
    // last to reject trailing text.
    if (error != std::errc() || end != last) return 0;
    return id >= kFirstPackWithContainer && id <= kLastPack ? id : 0;
}

void SelectCategoryForDownload::awake() {
    // The first live screen keeps the instance; onDestroy clears it only if it is its own, so a
    // second copy cannot wipe it.
    if (!Instance->get()) Instance = engine::Ref<SelectCategoryForDownload>(this);
    bindMethod(kProgress, [this] { DisplayDownloadingProgressTextForImageBundle(); });
    bindMethod(kProgressPopup, [this] { InvokeDownloadProcessDisplayPopup(); });
    bindMethod(kSuccess, [this] { DisplaySuccessfullyPopup(); });
    bindMethod(kClose, [] { backStep(true); });
    bindMethod(kResetNotice, [] { (void)panelsteps::open("ResetDownloadDataPopup"); });
    // Containers are looked up by pack number, and numbers without a container on this screen are
    // skipped.
    for (int id = kFirstPackWithContainer; id <= kLastPack; ++id)
        if (engine::Object* box = container(id))
            bindClick(box->getComponent<engine::Button>(), this,
                      [this, box] { onDownloadImageBundleClick(box); });
    if (engine::Object* tabs = panelsteps::findNamed(object(), "TabSelectionPanel"))
        for (engine::Object* tab : tabs->children())
            bindClick(tab->getComponent<engine::Button>(), this,
                      [this, tab] { onTabButtonClicked(tab); });
    if (engine::Object* close = object()->find("Panel/Btn_Close"))
        bindClick(close->getComponent<engine::Button>(), this,
                  [this, close] { onCloseButtonPressed(close); });
}

// Mirrors awake: the handlers capture this and raw object pointers, so each is unbound under the
// same owner.
void SelectCategoryForDownload::onDestroy() {
    for (int id = kFirstPackWithContainer; id <= kLastPack; ++id)
        if (engine::Object* box = container(id))
            unbindClick(box->getComponent<engine::Button>(), this);
    if (engine::Object* tabs = panelsteps::findNamed(object(), "TabSelectionPanel"))
        for (engine::Object* tab : tabs->children())
            unbindClick(tab->getComponent<engine::Button>(), this);
    if (engine::Object* close = object()->find("Panel/Btn_Close"))
        unbindClick(close->getComponent<engine::Button>(), this);
    if (Instance->get() == this) Instance = engine::Ref<SelectCategoryForDownload>();
}

engine::Object* SelectCategoryForDownload::container(int bundleId) const {
    engine::Object* panel = panelsteps::findNamed(object(), "Images_Panel");
    // Builds the name that packIdOf takes apart, so the two must keep the same pattern.
    return panel ? panel->find(kContainer + std::to_string(bundleId)) : nullptr;
}

bool SelectCategoryForDownload::anyPackLeft() const {
    const PhotoAssetBundleManager* photos = PhotoAssetBundleManager::instance();
    // Without the manager no pack counts as left, so showNoImagesWhenDone shows the empty panel.
    if (!photos) return false;
    for (const auto& row : photos->lstPhotoBundleDataDetails)
        if (!row.isBundleDownloaded) return true;
    return false;
}

// Works in one direction only: it swaps to NoImages_Panel once the rows are all downloaded, and
// does not bring Images_Panel back.
void SelectCategoryForDownload::showNoImagesWhenDone() {
    if (anyPackLeft()) return;
    show(panelsteps::findNamed(object(), "Images_Panel"), false);
    show(panelsteps::findNamed(object(), "NoImages_Panel"), true);
}

void SelectCategoryForDownload::onEnable() {
    // Joined with this as owner, so that leaveAll in onDisable removes it; while disabled, the
    // screen hears of no completions.
    PhotoAssetBundleManager::OnPhotoBundleDownloadCompleted.get().join(
        [this](int id, bool ok) { OnPhotoBundleDownloadCompleted(id, ok); }, this);
    const PhotoAssetBundleManager* photos = PhotoAssetBundleManager::instance();
    for (int id = kFirstPackWithContainer; id <= kLastPack; ++id) {
        engine::Object* box = container(id);
        if (!box) continue;
        const PhotoDownloadAssetBundleDetails* row = nullptr;
        if (photos)
            for (const auto& r : photos->lstPhotoBundleDataDetails)
                if (r.Bundle_Id == id) row = &r;
        // A pack without a row is hidden just like one already downloaded, since there is nothing
        // to offer for it.
        const bool missing = row && !row->isBundleDownloaded;
        box->setActive(missing);
        const bool running = missing && row->isStartBundleDownload;
        show(box->find("Image_downloadBG"), running);
        show(box->find("DownloadIcon"), !running);
        if (!running) continue;
        // A download started before this opening: its percentage shows here, and its
        // completion is the one this screen reports.
        isDownloadPhotoBundle = true;
        // The completion handler compares against this number, so a resumed download is finished
        // like one clicked here.
        shownBundleId = id;
        if (engine::Object* text = box->find("Image_downloadBG/Txt_Downloading"))
            PhotoBundlePercentageText =
                engine::Ref<engine::Text>(text->getComponent<engine::Text>());
        startProgressDisplay();
    }
    // Comes after the loop, which sets the single containers; this step decides on the panel
    // around them.
    showNoImagesWhenDone();
    CheckAndFireAnimation(CurrentOpenTab);
    OpenCloseTabSelectionDetails(CurrentOpenTab, true);
    hideBadgeWhenSeen();
}

void SelectCategoryForDownload::start() {
    // Taken while the screen is up, because onDisable passes it on to the panel that it opens.
    covered_ = AdultAccess::covers(object());
    // A value of 1 means the notice is due. It is set to 2 before the popup opens, so the notice
    // is not repeated on the next visit.
    if (auto* prefs = engine().service<engine::Preferences>();
        prefs && prefs->getInt(kResetNoticeKey, 0) == 1) {
        if (!prefs->setInt(kResetNoticeKey, 2))
            engine::Log::error("SelectCategoryForDownload: the reset notice was not recorded");
        // The gate stays closed for the same delay as the popup, so no press can open something
        // else in between.
        closeGate(kResetNoticeDelay);
        invoke(kResetNotice, kResetNoticeDelay);
    }
    rebuildNavigation();
}

// Stops the repeating percentage and the pending popup, then returns to the settings panel if that
// is where the screen was opened from. The download itself is not cancelled here; onEnable picks
// it up again from its row.
void SelectCategoryForDownload::onDisable() {
    cancelInvoke(kProgress);
    cancelInvoke(kProgressPopup);
    PhotoAssetBundleManager::OnPhotoBundleDownloadCompleted.get().leaveAll(this);
    if (GameUIController::_selectCategoryOpenFrom.get() !=
        GameUIController::SELECTCATEGORY_OPENFROM::SettingScreen)
        return;
    // A back step takes the screen off the stack before it goes; a screen still on it is being
    // torn down with the app, and opens nothing.
    if (StackManager* stack = StackManager::cached(); !stack || onStack(*stack)) return;
    // Back to the options page, with the adult access the page passed to this screen.
    engine::Object* panel = panelsteps::open("Setting_Panel");
    if (!panel) return;
    if (auto* settings = panel->getComponent<Setting_Panel_New>())
        settings->selectDisplayTab(Setting_Panel_New::ScreenList::Settings);
    panelsteps::grantIfCovered(covered_, panel);
}

// Compares object pointers, so another window of the same name on the stack does not count.
bool SelectCategoryForDownload::onStack(const StackManager& stack) const {
    for (const auto& entry : stack.GameWindowStack)
        if (entry.get() == object()) return true;
    return false;
}

// The argument is ignored: this screen opens on the images tab whatever number it is given.
void SelectCategoryForDownload::OpenSettingsScreen(int) {
    CurrentOpenTab = kImagesTab;
    if (GameUIController::Instance()->nextScreen_fromParentSection !=
        GameUIController::NEXTSCREEN_FROMPARENTSECTION::Images)
        OpenCloseTabSelectionDetails(kImagesTab, false);
    CheckAndFireAnimation(kImagesTab);
    OpenCloseTabSelectionDetails(kImagesTab, true);
    hideBadgeWhenSeen();
}

// Hides the badge on later visits, when the key already holds 1; CheckAndFireAnimation handles the
// first one.
void SelectCategoryForDownload::hideBadgeWhenSeen() {
    auto* prefs = engine().service<engine::Preferences>();
    if (prefs && prefs->getInt(kBadgeKey, 0) == 1)
        show(panelsteps::findNamed(object(), "badge"), false);
}

// On the first showing of the images tab, stores 1 under the badge key and hides the badge. Other
// tabs and later calls do nothing. If the write fails, the badge is still hidden for now but
// returns with the next opening.
void SelectCategoryForDownload::CheckAndFireAnimation(const std::string& tab) {
    if (tab != kImagesTab) return;
    auto* prefs = engine().service<engine::Preferences>();
    if (!prefs || prefs->getInt(kBadgeKey, 0) != 0) return;
    if (!prefs->setInt(kBadgeKey, 1))
        engine::Log::error("SelectCategoryForDownload: the badge was not recorded");
    show(panelsteps::findNamed(object(), "badge"), false);
}

// One tab name finds both parts: the button is named "btn-" plus the tab, and the details panel
// has a child named as the tab itself.
void SelectCategoryForDownload::OpenCloseTabSelectionDetails(const std::string& tab, bool open) {
    if (engine::Object* button = panelsteps::findNamed(object(), "btn-" + tab)) {
        show(button->find("Selectbtn"), open);
        show(button->find("Txt-Deselect"), !open);
    }
    if (engine::Object* details = panelsteps::findNamed(object(), "SelectionDetailsPanel"))
        show(details->find(tab), open);
}

void SelectCategoryForDownload::onTabButtonClicked(engine::Object* tabButton) {
    if (!gateOpen() || !tabButton) return;
    const std::string& name = tabButton->name();
    const std::size_t dash = name.find('-');
    if (dash == std::string::npos) return;
    // The text after the first dash is the tab name, so "btn-" plus a name gives back that name.
    const std::string tab = name.substr(dash + 1);
    // Pressing the open tab must end here, as the closing step below would otherwise hide the
    // details just opened.
    if (tab == CurrentOpenTab) return;
    click();
    closeGate();
    CheckAndFireAnimation(tab);
    OpenCloseTabSelectionDetails(tab, true);
    OpenCloseTabSelectionDetails(CurrentOpenTab, false);
    // Changed last, because the line above still needs the old name to close its details.
    CurrentOpenTab = tab;
}

void SelectCategoryForDownload::onCloseButtonPressed(engine::Object* button) {
    if (!gateOpen()) return;
    click();
    closeGate();
    bounce(button);
    // The back step is delayed so that the bounce shows; the gate was closed above against a
    // second press.
    invoke(kClose, kCloseDelay);
}

void SelectCategoryForDownload::startProgressDisplay() {
    // Cancelling first keeps a single repeating call, even if onEnable and a click both start the
    // display.
    cancelInvoke(kProgress);
    invokeRepeating(kProgress, 0, kProgressPeriod);
}

void SelectCategoryForDownload::DisplayDownloadingProgressTextForImageBundle() {
    const PhotoAssetBundleManager* photos = PhotoAssetBundleManager::instance();
    // The manager has one progress value rather than one per pack, which fits a single shown
    // download. Without the manager the text shows 0.
    showPercent(PhotoBundlePercentageText.get(), photos ? photos->downloadingProgress : 0);
}

// A press starts a download when none is shown as running. Otherwise it reopens the progress popup
// for the same container, or tells that another download is running. The connection is checked
// first, before any state changes, so an offline press leaves nothing to undo.
void SelectCategoryForDownload::onDownloadImageBundleClick(engine::Object* box) {
    if (!gateOpen() || !box) return;
    click();
    closeGate();
    if (!GameUIController::Instance()->isInternetAvailable()) {
        (void)panelsteps::open("NoInternetConnectionErrorPopup");
        return;
    }
    if (!isDownloadPhotoBundle) {
        const int id = packIdOf(box->name());
        // A container without a usable number ends here before any state is set; otherwise the
        // screen would wait for a completion that never comes.
        if (id == 0) {
            engine::Log::error("SelectCategoryForDownload: " + box->name() +
                               " names no photo pack to download");
            return;
        }
        isDownloadPhotoBundle = true;
        shownBundleId = id;
        // OpenSettingsScreen reads this value to decide whether to close the images details before
        // opening them.
        GameUIController::Instance()->nextScreen_fromParentSection =
            GameUIController::NEXTSCREEN_FROMPARENTSECTION::Images;
        show(box->find("Image_downloadBG"), true);
        show(box->find("DownloadIcon"), false);
        engine::Object* text = box->find("Image_downloadBG/Txt_Downloading");
        PhotoBundlePercentageText =
            engine::Ref<engine::Text>(text ? text->getComponent<engine::Text>() : nullptr);
        // Clears what an earlier download left, until the first progress tick writes a new value.
        if (engine::Text* t = PhotoBundlePercentageText.get()) t->text.clear();
        downloadingItemName = box->name();
        startProgressDisplay();
        // The popup comes after a delay, and a completion that arrives sooner cancels it.
        invoke(kProgressPopup, kProgressPopupDelay);
        // Last: a delivery that answers at once finds the screen's state already set.
        if (PhotoAssetBundleManager* photos = PhotoAssetBundleManager::instance())
            photos->DownloadAssetFromServer(id);
        return;
    }
    // The press opens a popup of its own now, so the delayed one is dropped to avoid opening it
    // twice.
    cancelInvoke(kProgressPopup);
    if (box->name() == downloadingItemName) {
        InvokeDownloadProcessDisplayPopup();
        return;
    }
    if (engine::Object* running = panelsteps::open("DownloadingRunning"))
        showOnly(running, "Main_Content/txt_currentDownload", "Main_Content/txt_message");
}

void SelectCategoryForDownload::InvokeDownloadProcessDisplayPopup() {
    if (engine::Object* popup = panelsteps::open("DownloadProcessDisplayPopup"))
        show(popup->find("Main_Content/txt_message"), true);
}

// Receives completions for all packs while the screen is enabled. For the pack shown here it stops
// the timers, closes the progress popup and clears the state, so that the next click can start a
// download.
void SelectCategoryForDownload::OnPhotoBundleDownloadCompleted(int bundleId,
                                                               bool isSuccessfullyDownload) {
    engine::Object* box = container(bundleId);
    if (!isDownloadPhotoBundle || bundleId != shownBundleId) {
        // Another pack's load (a reload at start, a download begun elsewhere): its container
        // is brought up to date, and the download this screen shows goes on undisturbed.
        if (!box) return;
        if (isSuccessfullyDownload) {
            box->setActive(false);
            rebuildNavigation();
        } else {
            show(box->find("Image_downloadBG"), false);
            show(box->find("DownloadIcon"), true);
        }
        return;
    }
    // Cancelled before the check of the top window, so the popup cannot open after its download
    // has ended.
    cancelInvoke(kProgressPopup);
    closeGate();
    cancelInvoke(kProgress);
    // Steps back only if the progress popup is on top; otherwise the step would close whatever
    // else is there, perhaps this screen.
    if (topName().find("DownloadProcessDisplayPopup") != std::string::npos) backStep(true);
    show(child(box, "Image_downloadBG"), false);
    if (engine::Text* t = PhotoBundlePercentageText.get()) t->text.clear();
    isDownloadPhotoBundle = false;
    shownBundleId = 0;
    if (isSuccessfullyDownload) {
        // The container is hidden one line later, yet the new navigation leaves it out, because
        // the build runs only after its own delay.
        rebuildNavigation();
        show(box, false);
        invoke(kSuccess, kCompletedPopupDelay);
        return;
    }
    // A failed pack gets its download icon back and can be tried again.
    show(child(box, "DownloadIcon"), true);
    (void)panelsteps::open("NoInternetConnectionErrorPopup");
}

void SelectCategoryForDownload::DisplaySuccessfullyPopup() {
    // Read here, after the delay and not at completion, so the check uses the rows as they now
    // stand. When the last pack is done, the popup is told to drop its offer of more downloads.
    const bool nothingLeft = !anyPackLeft();
    showNoImagesWhenDone();
    engine::Object* done = panelsteps::open("DownloadCompletedPopup");
    if (!done || !nothingLeft) return;
    if (auto* popup = done->getComponent<DownloadCompletePopup>())
        popup->DisableMoreDownloadOptions();
}

void SelectCategoryForDownload::rebuildNavigation() {
    // Without keyboard navigation nothing is scheduled, and a screen lacking the navigation
    // component is skipped.
    if (!KeyboardNavigationController::isKeyBoardNavigation.get()) return;
    if (auto* navigation = object()->getComponent<SelectCategoryDownloadNavigation>())
        navigation->DOStartManualNavigation();
}
