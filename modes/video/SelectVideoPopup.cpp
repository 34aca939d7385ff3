/*
 * Runs a popup with two panels of video buttons, one for videos on the device and one for videos
 * on offer. start fills lstBundleDataLocal from the video manager, shows the matching buttons and
 * publishes the play sequence; a click then turns the button's name back into a bundle id and
 * looks up its row there. That row leads to gameplay, to the download popup or to the
 * no-connection popup. Buttons and rows are tied only by names of the form "Btn_" plus id.
 */
#include "modes/video/SelectVideoPopup.h"

#include <string>

#include "content/video/VideoAssetBundleManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/screens/StackManager.h"
#include "shell/GameUIController.h"

namespace {
constexpr const char* kButtonPrefix = "Btn_";
constexpr double kTapGate = 0.5;
// Longer than kStartDelay, so input is still closed when StartGame runs 0.8 s after the click.
constexpr double kStartGate = 2.5;
constexpr double kStartDelay = 0.8;
// The first four videos ship with the app; only later ones are offered for download.
constexpr size_t kFirstDownloadable = 4;
}  // namespace

void SelectVideoPopup::awake() {
    bindMethod(kStartGame, [this] { StartGame(); });
    bindPanel(videoCategoriesPanel.get());
    bindPanel(DownloadCategoriesPanel.get());
    if (engine::Object* close = closeButton.get())
        if (auto* button = close->getComponent<engine::Button>()) {
            button->onClick.join([this] { onCloseBtnClick(); }, this);
            bound_.emplace_back(close);
        }
}

// Joins a click handler to each child that has a Button and notes it in bound_ for onDestroy.
// Buttons that start shows later are covered too, since the test is for the component, not for
// being active.
void SelectVideoPopup::bindPanel(engine::Object* panel) {
    if (!panel) return;
    for (engine::Object* child : panel->children()) {
        auto* button = child->getComponent<engine::Button>();
        if (!button) continue;
        engine::Ref<engine::Object> target(child);
        button->onClick.join(
            [this, target] {
                if (engine::Object* o = target.get()) OnVideoBtnClicked(o);
            },
            this);
        bound_.push_back(target);
    }
}

// The handlers capture this, so they are taken off every button that still exists before the popup
// goes.
void SelectVideoPopup::onDestroy() {
    for (const auto& ref : bound_)
        if (engine::Object* o = ref.get())
            if (auto* button = o->getComponent<engine::Button>()) button->onClick.leaveAll(this);
}

void SelectVideoPopup::start() {
    VideoAssetBundleManager* videos = VideoAssetBundleManager::cached();
    if (videos) lstBundleDataLocal = videos->lstVideoBundleDataDetails;
    std::string sequence;
    bool downloadShown = false;
    for (size_t p = 0; p < lstBundleDataLocal.size(); ++p) {
        const PhotoDownloadAssetBundleDetails& row = lstBundleDataLocal[p];
        // An id of 7 gives "Btn_7", the form that OnVideoBtnClicked takes apart again.
        const std::string name = kButtonPrefix + std::to_string(row.Bundle_Id);
        if (row.isBundleDownloaded) {
            // Downloaded rows with the ids 1, 2 and 5 build "1,2,5,"; the last comma is cut off
            // after the loop. The id is listed even when the panel has no button for it.
            sequence += std::to_string(row.Bundle_Id) + ",";
            if (engine::Object* panel = videoCategoriesPanel.get())
                if (engine::Object* button = panel->find(name)) button->setActive(true);
            continue;
        }
        // Tests the position in the table, not the id: positions 0 to 3 are passed over, and
        // position 4 is the first that can be offered.
        if (p < kFirstDownloadable) continue;
        engine::Object* panel = DownloadCategoriesPanel.get();
        engine::Object* button = panel ? panel->find(name) : nullptr;
        if (!button) continue;
        button->setActive(true);
        downloadShown = true;
        // A download that is running cannot be asked for again.
        if (row.isStartBundleDownload)
            if (auto* image = button->getComponent<engine::Image>()) image->raycastTarget = false;
    }
    // With nothing on offer, the heading and the whole download panel are hidden.
    if (!downloadShown) {
        if (engine::Object* heading = downloadTextPanel.get()) heading->setActive(false);
        if (engine::Object* panel = DownloadCategoriesPanel.get()) panel->setActive(false);
    }
    if (!sequence.empty() && sequence.back() == ',') sequence.pop_back();
    // Written even when no row is downloaded, so an older sequence does not stay behind.
    if (videos) videos->gameplayVideoSequenceList = sequence;
}

void SelectVideoPopup::OnVideoBtnClicked(engine::Object* button) {
    if (!InputController::canInput() || !button) return;
    if (AudioManager* audio = AudioManager::cached()) audio->PlayButtonClickSound();
    // Closed before the id is read, so a click that leads nowhere also holds off the next one for
    // half a second.
    InputController::Instance()->DisableInputForDelay(kTapGate);
    const std::string& name = button->name();
    const auto underscore = name.find('_');
    // Takes the text after the first underscore: "Btn_12" gives 12. A name that yields no number,
    // or a number without a row, ends the click here.
    auto id = engine::parse::toInt(underscore == std::string::npos
                                       ? std::string_view()
                                       : std::string_view(name).substr(underscore + 1));
    if (!id) return;
    const PhotoDownloadAssetBundleDetails* row = rowWithId(lstBundleDataLocal, *id);
    if (!row) return;
    GameUIController* ui = GameUIController::Instance();
    if (row->isBundleDownloaded) {
        // Stored before the start is scheduled, so the chosen id is in place when GamePlay is
        // spawned.
        if (VideoAssetBundleManager* videos = VideoAssetBundleManager::cached())
            videos->gameplayVideoClickId = *id;
        SpawnVideoModeGameplay();
    } else if (ui->isInternetAvailable()) {
        // Set before the popup is spawned, so the target is known by the time it opens.
        ui->nextScreen_fromParentSection = GameUIController::NEXTSCREEN_FROMPARENTSECTION::Videos;
        StackManager::Instance()->SpawnUIScreen("DownloadFromSettingScreenPopup");
    } else {
        StackManager::Instance()->SpawnUIScreen("NoInternetConnectionErrorPopup");
    }
}

void SelectVideoPopup::SpawnVideoModeGameplay() {
    GameUIController::Instance()->ShowBalloonAnimation(true);
    InputController::Instance()->DisableInputForDelay(kStartGate);
    // The delay leaves the balloon animation time to show before the screens change.
    invoke(kStartGame, kStartDelay);
}

void SelectVideoPopup::StartGame() {
    // The back press has to come before the spawn, or it would meet GamePlay on the stack.
    StackManager* stack = StackManager::Instance();
    stack->OnBackButtonPressed(true);
    stack->SpawnUIScreen("GamePlay");
}

void SelectVideoPopup::onCloseBtnClick() {
    if (!InputController::canInput()) return;
    if (AudioManager* audio = AudioManager::cached()) audio->PlayButtonClickSound();
    StackManager::Instance()->OnBackButtonPressed(false);
    InputController::Instance()->DisableInputForDelay(kTapGate);
}
