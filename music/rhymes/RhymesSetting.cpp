/*
 * Shows a row per rhyme of the library's table, where a parent checks the rhymes for the toy phone
 * and downloads further ones. The choice is read from the preferences when the screen is enabled,
 * edited in memory as enableRhymes, and written back when it is disabled. One download at a time
 * is tracked by a flag and the row's name; a timer refreshes its percentage, and success, failure
 * and a lost connection all end in OnRhymesBundleDownloadCompletedEvent. Rows are found by the
 * name "Rhymes_" plus the id, so that format ties the list, the downloads and the keyboard order
 * together.
 */
#include "music/rhymes/RhymesSetting.h"

#include <algorithm>

#include "content/packs/DownloadedIdList.h"
#include "content/rhymes/RhymesAssetBundleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/screens/AdultAccess.h"
#include "foundation/screens/CommonAnimationController.h"
#include "foundation/screens/StackManager.h"
#include "music/rhymes/RhymeRows.h"
#include "shell/GameUIController.h"

namespace {
constexpr const char* kKey = RhymesAssetBundleManager::kPlayableIdsKey;
constexpr const char* kProgress = "DisplayDownloadingProgressTextForRhymesBundle";
constexpr const char* kPopup = "InvokeDownloadProcessDisplayPopup";
constexpr const char* kBackClick = "onBackClick";
constexpr const char* kDeleteClick = "onDeleteClick";
constexpr const char* kPercentage = "downloadingStatue/Text_Percentage";
// Seconds between two refreshes of the percentage, so four a second.
constexpr double kProgressPeriod = 0.25;

engine::Toggle* checkOf(engine::Object* row) {
    engine::Object* o = row ? row->find("Background") : nullptr;
    return o ? o->getComponent<engine::Toggle>() : nullptr;
}

bool holds(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

void RhymesSetting::awake() {
    // The delayed and repeating calls below go by these names, so each name has to be bound before
    // invoke or invokeRepeating uses it.
    bindMethod(kProgress, [this] { DisplayDownloadingProgressTextForRhymesBundle(); });
    bindMethod(kPopup, [this] { InvokeDownloadProcessDisplayPopup(); });
    bindMethod(kBackClick, [this] { onBackClick(); });
    bindMethod(kDeleteClick, [this] { onDeleteClick(); });
    if (engine::Button* del = RhymeRows::button(DeleteBtn_Rect.get(), ""))
        del->onClick.join([this] { onDeleteButtonClick(DeleteBtn_Rect.get()); }, this);
    if (engine::Button* back = RhymeRows::button(BackBtn_Rect.get(), ""))
        back->onClick.join([this] { onCloseClick(BackBtn_Rect.get()); }, this);
}

bool RhymesSetting::isKeyboard() const {
    return KeyboardNavigationController::isKeyBoardNavigation.get();
}

void RhymesSetting::onEnable() {
    auto* prefs = engine().service<engine::Preferences>();
    const std::string text =
        prefs ? prefs->getString(kKey, RhymesAssetBundleManager::kDefaultIds) : "";
    enableRhymes.clear();
    // Unreadable pieces and ids the table lacks are skipped; nothing left reads as rhyme 1.
    RhymesAssetBundleManager* lib = RhymesAssetBundleManager::instance();
    // Without a library the table cannot be asked and each id passes. Repeats are dropped, since
    // the rule about the last checked rhyme counts entries: 3, 3 and 7, with 7 not in the table,
    // give {3}.
    for (int id : DownloadedIdList::ids(DownloadedIdList::split(text))) {
        const bool known = !lib || lib->getCurrentRhymesBundlenameFromIndex(id).has_value();
        if (known && !holds(enableRhymes, id)) enableRhymes.push_back(id);
    }
    if (enableRhymes.empty()) enableRhymes.push_back(1);
    // Joined on enabling and left on disabling, so a hidden screen does not react to finished
    // downloads.
    RhymesAssetBundleManager::OnRhymesBundleDownloadCompleted->join(
        [this](int id, bool ok) { OnRhymesBundleDownloadCompletedEvent(id, ok); }, this);
}

// makeRows sets the checks from enableRhymes, so onEnable must have filled it first.
void RhymesSetting::start() {
    if (engine::Object* del = DeleteBtn_Rect.get()) del->setActive(true);
    makeRows();
    if (isKeyboard()) AddSelectableInListForNavigation();
}

// This is where the parent's choice is saved; until then changes live in enableRhymes alone. The
// store comes before the library's reset, so a reset that reads the key finds the new choice. Both
// timers are cancelled so that neither fires on a hidden screen.
void RhymesSetting::onDisable() {
    RhymesAssetBundleManager::OnRhymesBundleDownloadCompleted->leaveAll(this);
    cancelInvoke(kProgress);
    cancelInvoke(kPopup);
    RhymeRows::store(engine(), kKey, DownloadedIdList::join(enableRhymes));
    if (RhymesAssetBundleManager* lib = RhymesAssetBundleManager::instance())
        lib->resetRandomPlayRhymesList();
}

engine::Object* RhymesSetting::row(int id) const {
    engine::Object* container = RhymesContainer.get();
    return container ? container->find("Rhymes_" + std::to_string(id)) : nullptr;
}

// The download button shows only when the pack is neither present nor loading. The check and the
// loading mark are independent: a pack that is present and loading again shows both.
void RhymesSetting::showMarks(engine::Object* r, bool downloaded, bool loading) {
    RhymeRows::show(r, "Background", downloaded);
    RhymeRows::show(r, "downloadBtn", !downloaded && !loading);
    RhymeRows::show(r, "downloadingStatue", loading);
}

void RhymesSetting::makeRows() {
    RhymesAssetBundleManager* lib = RhymesAssetBundleManager::instance();
    engine::Object* container = RhymesContainer.get();
    if (!lib || !container) return;
    RhymesList = lib->lstRhymesBundleDataDetails;
    for (const PhotoDownloadAssetBundleDetails& record : RhymesList) {
        engine::Object* r = RhymeRows::make(*this, defaultRhymesObject, container,
                                            "Rhymes_" + std::to_string(record.Bundle_Id));
        if (!r) continue;
        RhymeRows::setText(r, "RhymesName", record.CategoryName);
        // The handlers hold a weak reference and look the row up on each call, so a row destroyed
        // in the meantime is skipped.
        engine::Ref<engine::Object> weak(r);
        if (engine::Toggle* check = checkOf(r)) {
            // Set without notice, so that drawing a row does not count as a parent's change, with
            // its sound and input pause.
            check->setIsOnWithoutNotify(holds(enableRhymes, record.Bundle_Id));
            check->onValueChanged.join(
                [this, weak](bool) {
                    if (engine::Object* o = weak.get()) onEnableDisableRhymes(o);
                },
                this);
        }
        if (engine::Button* download = RhymeRows::button(r, "downloadBtn"))
            download->onClick.join(
                [this, weak] {
                    if (engine::Object* o = weak.get()) onDownloadButtonClick(o);
                },
                this);
        showMarks(r, record.isBundleDownloaded, record.isStartBundleDownload);
        // A download that was already running when the screen opened is taken over: its row
        // becomes the tracked one and its percentage starts to refresh. The busy popup is not
        // scheduled, as nobody tapped here.
        if (record.isStartBundleDownload) {
            isDownloadRhymesBundle = true;
            rememberDownload(r);
            cancelInvoke(kPopup);
            startProgressDisplay();
        }
    }
}

// Keeps the row's name, not the row, to tell later whether a finished download is the tracked one.
// A row without a percentage text leaves the reference empty, and the refresh then writes nothing.
void RhymesSetting::rememberDownload(engine::Object* r) {
    downloadingRhymesName = r->name();
    engine::Object* percentage = r->find(kPercentage);
    RhymesBundlePercentageText = percentage ? percentage->getComponent<engine::Text>() : nullptr;
}

void RhymesSetting::startProgressDisplay() {
    // Cancelling first keeps a single refresh timer however often this is called.
    cancelInvoke(kProgress);
    invokeRepeating(kProgress, 0, kProgressPeriod);
}

// ---- the check ----

void RhymesSetting::onEnableDisableRhymes(engine::Object* currentItem) {
    const int id = RhymeRows::idOf(currentItem);
    engine::Toggle* check = checkOf(currentItem);
    if (!check) return;
    // The input lock holds back only the animation and sound. The list below is updated
    // regardless, because the check is also switched on by code when a download completes.
    if (InputController::canInput()) {
        InputController::Instance()->DisableInputForDelay(0.5);
        CommonAnimationController::Instance()->Object_Scale_Animation(check->object(), 0);
        AudioManager::Instance()->PlayButtonClickSound();
    }
    // The toggle already has its new state here. With {4, 7}, clearing 7 leaves {4}; clearing 4 as
    // well is refused and the check goes back on, and adding 4 again is prevented by the test for
    // held ids.
    if (check->isOn()) {
        if (!holds(enableRhymes, id)) enableRhymes.push_back(id);
    } else if (enableRhymes.size() == 1 && holds(enableRhymes, id)) {
        // The phone needs at least one rhyme: the last one cannot be switched off.
        check->setIsOn(true);
    } else {
        std::erase(enableRhymes, id);
    }
}

// ---- downloads ----

void RhymesSetting::onDownloadButtonClick(engine::Object* currentItem) {
    if (!InputController::canInput()) return;
    InputController::Instance()->DisableInputForDelay(0.5);
    AudioManager::Instance()->PlayButtonClickSound();
    if (engine::Object* button = currentItem->find("downloadBtn"))
        CommonAnimationController::Instance()->Object_Scale_Animation(button, 0);
    // Checked before any state changes, so an offline tap leaves no download marked as running.
    if (!GameUIController::Instance()->isInternetAvailable()) {
        StackManager::Instance()->SpawnUIScreen(kOfflinePopup);
        return;
    }
    if (!isDownloadRhymesBundle) {
        // Flag, marks and tracked row are set before the library is called, since the completion
        // event compares against them and may arrive during that call.
        isDownloadRhymesBundle = true;
        RhymeRows::show(currentItem, "downloadingStatue", true);
        RhymeRows::show(currentItem, "downloadBtn", false);
        rememberDownload(currentItem);
        if (RhymesAssetBundleManager* lib = RhymesAssetBundleManager::instance())
            lib->DownloadAssetFromServer(RhymeRows::idOf(currentItem));
        // If the download has already ended inside the call, the flag is down again, and starting
        // the timers would show progress for nothing.
        if (isDownloadRhymesBundle) {
            startProgressDisplay();
            invoke(kPopup, 1);
        }
        return;
    }
    // A tap during a running download opens the popup now, so the delayed one is cancelled to
    // avoid a second. With Rhymes_3 loading, a tap on Rhymes_5 shows the message about another
    // rhyme.
    cancelInvoke(kPopup);
    openBusyPopup(currentItem->name() != downloadingRhymesName);
}

void RhymesSetting::InvokeDownloadProcessDisplayPopup() {
    // The flag is tested again because the download can end during the one-second delay.
    if (isDownloadRhymesBundle) openBusyPopup(false);
}

void RhymesSetting::openBusyPopup(bool otherDownload) {
    engine::Object* popup = StackManager::Instance()->SpawnUIScreen(kBusyPopup);
    RhymeRows::show(popup, "Main_Content/txt_message", !otherDownload);
    RhymeRows::show(popup, "Main_Content/OtherRhymesDownloding", otherDownload);
}

void RhymesSetting::DisplayDownloadingProgressTextForRhymesBundle() {
    // A lost connection is handled as a failed download of the tracked row. That path also cancels
    // this repeating call, so the failure is reported once.
    if (!GameUIController::Instance()->isInternetAvailable()) {
        OnRhymesBundleDownloadCompletedEvent(RhymeRows::idOf(downloadingRhymesName), false);
        return;
    }
    RhymesAssetBundleManager* lib = RhymesAssetBundleManager::instance();
    // The cast drops the fraction: a progress of 42.9 shows as 42%.
    if (engine::Text* text = RhymesBundlePercentageText.get(); text && lib)
        text->text = std::to_string(static_cast<int>(lib->downloadingProgress)) + "%";
}

// Looks at the top screen only and removes at most one popup; a popup beneath another screen
// stays. Names are matched as part of the screen's name, so extra text around them does no harm.
// The popped object is destroyed here.
void RhymesSetting::removeDownloadPopups() {
    StackManager* stack = StackManager::Instance();
    const std::string top = stack->GetPeekScreenName();
    for (const char* name : {"DownloadingRunning", "NextDownloadTimerPopup", kBusyPopup})
        if (top.find(name) != std::string::npos) {
            engine::Object* popup = stack->PopScreeen();
            if (popup) engine::Object::destroy(popup);
            return;
        }
}

void RhymesSetting::OnRhymesBundleDownloadCompletedEvent(int CurrentId,
                                                         bool isSuccessfullyDownload) {
    engine::Object* r = row(CurrentId);
    // A pack outside the table has no row to update.
    if (!r) return;
    RhymesAssetBundleManager* lib = RhymesAssetBundleManager::instance();
    // Worked out before the flag is cleared, as the end of the method needs it too. Downloads that
    // this screen is not tracking update their row but open no popup.
    const bool shown = isDownloadRhymesBundle && r->name() == downloadingRhymesName;
    if (shown) {
        // Both timers stop before the popups are removed, so the delayed busy popup cannot open
        // after the result.
        cancelInvoke(kProgress);
        cancelInvoke(kPopup);
        isDownloadRhymesBundle = false;
        removeDownloadPopups();
    }
    LastDownloadItemId = CurrentId;
    // Only a parent's new download joins the phone's list; a start-up reload or a failure
    // leaves the choice as the parent made it and only updates the marks.
    const bool parentsDownload = lib && lib->CompletedForParent && isSuccessfullyDownload;
    // Switching the check on runs onEnableDisableRhymes, and that is what adds the id to
    // enableRhymes.
    if (parentsDownload)
        if (engine::Toggle* check = checkOf(r)) check->setIsOn(true);
    RhymeRows::show(r, "Background", isSuccessfullyDownload);
    RhymeRows::show(r, "downloadBtn", !isSuccessfullyDownload);
    RhymeRows::show(r, "downloadingStatue", false);
    if (!shown) return;
    if (isSuccessfullyDownload) {
        RhymesBundlePercentageText = engine::Ref<engine::Text>();
        StackManager::Instance()->SpawnUIScreen(kCompletedPopup);
        // The finished row now offers its check in place of the loading mark, so the keyboard
        // order is rebuilt.
        if (isKeyboard()) AddSelectableInListForNavigation();
    } else {
        StackManager::Instance()->SpawnUIScreen(kOfflinePopup);
    }
}

// ---- close and delete ----

void RhymesSetting::onCloseClick(engine::Object* currentItem) {
    if (!InputController::canInput()) return;
    InputController::Instance()->DisableInputForDelay(0.5);
    CommonAnimationController::Instance()->Object_Scale_Animation(currentItem, 0);
    AudioManager::Instance()->PlayButtonClickSound();
    // The 0.4 s leave time for the tap animation and end within the 0.5 s input pause, so no
    // second tap gets in before the screen closes.
    invoke(kBackClick, 0.4);
}

void RhymesSetting::onBackClick() {
    StackManager::Instance()->OnBackButtonPressed(true);
}

void RhymesSetting::onDeleteButtonClick(engine::Object* currentItem) {
    if (!InputController::canInput()) return;
    CommonAnimationController::Instance()->Object_Scale_Animation(currentItem, 0);
    InputController::Instance()->DisableInputForDelay(0.5);
    AudioManager::Instance()->PlayButtonClickSound();
    // The same timing as for closing: the change of screen falls inside the input pause.
    invoke(kDeleteClick, 0.4);
}

void RhymesSetting::onDeleteClick() {
    AdultAccess::replaceTop(object(), "RhymesDeletePopup");
}

// ---- keyboard ----

void RhymesSetting::AddSelectableInListForNavigation() {
    // Builds the keyboard order from what the rows show at this moment, so it has to run again
    // when a row's marks change. Destroyed and hidden rows are passed over.
    auto* nav = object()->getComponent<ExplicitKeyboardNavigation>();
    engine::Object* content = ScrollContent.get();
    if (!nav || !content) return;
    std::vector<engine::Selectable*> entries;
    engine::Ref<engine::Selectable> remembered;
    for (engine::Object* r : content->children()) {
        if (!r->isAlive() || !r->activeSelf()) continue;
        // A row gives at most one entry, taken from the first active of these three. The search
        // ends there even if that part cannot be selected.
        for (const char* name : {"Background", "downloadBtn", "downloadingStatue"}) {
            engine::Object* c = r->find(name);
            if (!c || !c->activeSelf()) continue;
            if (auto* s = c->getComponent<engine::Selectable>()) {
                entries.push_back(s);
                // The row of the last finished download becomes the selected one, and the id is
                // then reset to -1 so that a later rebuild does not pull the selection back to it.
                if (r->name() == "Rhymes_" + std::to_string(LastDownloadItemId)) {
                    remembered = s;
                    LastDownloadItemId = -1;
                }
            }
            break;
        }
    }
    auto sel = [](engine::Object* o) {
        return o ? o->getComponent<engine::Selectable>() : nullptr;
    };
    engine::Selectable* close = sel(BackBtn_Rect.get());
    engine::Selectable* del = sel(DeleteBtn_Rect.get());
    RhymeRows::oneColumn(*nav, entries, del, close, ScrollView.get(), content);
    // With no selectable rows both ends are null, and the two buttons are wired without row
    // neighbours.
    engine::Selectable* first = entries.empty() ? nullptr : entries.front();
    engine::Selectable* last = entries.empty() ? nullptr : entries.back();
    RhymeRows::wire(close, close, first, last, del);
    RhymeRows::wire(del, del, first, close, first);
    if (close) nav->lstOfExplicitSelectables.push_back({close, close->object(), false});
    if (del) nav->lstOfExplicitSelectables.push_back({del, del->object(), false});
    if (remembered) nav->LastSelected = remembered;
    // Set last, once the entries and their links are complete.
    nav->IsListLoaded = true;
}
