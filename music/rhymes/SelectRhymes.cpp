/*
 * Runs the rhyme picker: it builds rows from the rhyme library's records, switches between an All
 * and a Favorite list, and turns a tap into play, a download or a popup. The All rows are built in
 * start and then updated in place, while the Favorite rows are destroyed and rebuilt when that tab
 * opens or a favourite is removed there. A download runs through shared state: remember stores the
 * row, id and percentage text, ShowDownloadingPercantage starts the load, a repeating call
 * refreshes the text, and the matching completion event clears it all. Delayed work is called by
 * name, so awake must have bound the methods first.
 */
#include "music/rhymes/SelectRhymes.h"

#include "content/rhymes/RhymesAssetBundleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/keyboard/TwoColumnGrid.h"
#include "foundation/localization/LocaleManager.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/screens/AdultAccess.h"
#include "foundation/screens/CommonAnimationController.h"
#include "foundation/screens/StackManager.h"
#include "music/rhymes/RhymeRows.h"
#include "music/rhymes/RhymesModeGameplay.h"
#include "shell/GamePlayUI.h"
#include "shell/GameUIController.h"

namespace {
// These names are used for binding, for scheduling and for cancelling, so a timer can be stopped
// only by the same constant that started it.
constexpr const char* kProgress = "DisplayDownloadingProgressTextForRhymesBundle";
constexpr const char* kStartGame = "StartGame";
constexpr const char* kBackClick = "onBackClick";
constexpr const char* kDeleteClick = "onDeleteClick";
constexpr const char* kNavigation = "AddSelectableInListForNavigation";
constexpr const char* kFavoriteNotice = "showFavoriteNotice";
constexpr const char* kBusyPopup = "DownloadProcessOfRhymesPopupPortrait";
constexpr const char* kOfflinePopup = "NoInternetConnectionErrorPopupPortrait";
constexpr const char* kPercentage = "Image_downloadingIcon/txt_percentage";
constexpr double kProgressPeriod = 0.25;

engine::Selectable* selectableOf(engine::Object* o) {
    return o ? o->getComponent<engine::Selectable>() : nullptr;
}
}  // namespace

// ---- life ----

void SelectRhymes::awake() {
    // A second picker only marks itself discarded. onEnable, start and onDisable return early on
    // that flag, so it joins no event, builds no rows and never resumes the player; onDestroy
    // compares itself with Instance instead, so it can't clear the live one.
    if (SelectRhymes* live = instance(); live && live != this) {
        discarded_ = true;
        return;
    }
    Instance = engine::Ref<SelectRhymes>(this);
    bindMethod(kProgress, [this] { DisplayDownloadingProgressTextForRhymesBundle(); });
    bindMethod(kStartGame, [this] { StartGame(); });
    bindMethod(kBackClick, [this] { onBackClick(); });
    bindMethod(kDeleteClick, [this] { onDeleteClick(); });
    bindMethod(kNavigation, [this] { AddSelectableInListForNavigation(); });
    bindMethod(kFavoriteNotice, [this] { showFavoriteNotice(); });
    bindFixedControls();
}

void SelectRhymes::onEnable() {
    if (discarded_) return;
    // Joined on each show and left on each hide, with this as the owner key, so a completion that
    // arrives while the screen is hidden doesn't touch its rows.
    RhymesAssetBundleManager::OnRhymesBundleDownloadCompleted->join(
        [this](int id, bool ok) { OnRhymesBundleDownloadCompleted(id, ok); }, this);
}

void SelectRhymes::start() {
    if (discarded_) return;
    if (engine::Object* del = btnDelete.get(); del && isDisableDeleteButton) del->setActive(false);
    const std::string child = MultiUserController::Instance()->CurrentActiveChildName;
    if (!favoriteUserTitleTxt.empty())
        if (engine::Text* heading = favoritePlayerTextObj.get())
            heading->text =
                child + " " + LocaleManager::Instance()->GetTextFromID(favoriteUserTitleTxt);
    if (!FavoriteCenterTxt.empty())
        RhymeRows::setText(
            FavoriteCenterObj.get(), "txt_center",
            child + " " + LocaleManager::Instance()->GetTextFromID(FavoriteCenterTxt));
    if (engine::Text* heading = favoritePlayerTextObj.get()) heading->object()->setActive(false);
    if (engine::Object* notice = FavoriteCenterObj.get()) notice->setActive(false);
    // The rows come before the tab choice: updateTopButton refreshes the check marks on the rows
    // made here, and a later switch to Favorite picks its entries from the RhymesList filled here.
    setAllData();
    updateTopButton(true);
}

void SelectRhymes::onDisable() {
    if (discarded_) return;
    RhymesAssetBundleManager::OnRhymesBundleDownloadCompleted->leaveAll(this);
    // Only the percentage display stops here; the library's load is not cancelled.
    cancelInvoke(kProgress);
    RhymesAssetBundleManager* lib = library();
    if (!lib) return;
    // The next visit asks the gate again before its first download.
    lib->isOpenParentSectionForDownloadRhymes = true;
    lib->LoadRhymesDetailforPlay();
    // The player resumes only after a plain close. The delete button sets isDeleteClick and a
    // tapped rhyme sets closingToPlay_ before the screen goes, because the first leads to another
    // screen and the second restarts the player itself.
    if (playerRunsBelow() && !isDeleteClick && !closingToPlay_)
        if (RhymesModeGameplay* player = RhymesModeGameplay::instance())
            player->backFromSelectRhymes();
}

void SelectRhymes::onDestroy() {
    // The check keeps a discarded picker from clearing the reference to the live one.
    if (instance() == this) Instance = engine::Ref<SelectRhymes>();
}

RhymesAssetBundleManager* SelectRhymes::library() const {
    return RhymesAssetBundleManager::instance();
}

bool SelectRhymes::isKeyboard() const {
    return KeyboardNavigationController::isKeyBoardNavigation.get();
}

void SelectRhymes::closeGate(double seconds) {
    if (isKeyboard())
        InputController::Instance()->DisableInputForDelayKeyBoard(seconds);
    else
        InputController::Instance()->DisableInputForDelay(seconds);
}

bool SelectRhymes::playerRunsBelow() const {
    GamePlayUI* shell = GamePlayUI::Instance->get();
    // A player instance alone isn't enough: the gameplay shell must exist too and have a
    // "RhymesMode" child. Otherwise a tapped rhyme opens a new gameplay screen.
    return shell && shell->object()->find("RhymesMode") && RhymesModeGameplay::instance();
}

void SelectRhymes::bindFixedControls() {
    // The control is looked up again at press time, so the handlers get a non-null object; the
    // close and delete handlers pass it to the scale animation without a check of their own.
    auto bind = [this](engine::Object* o, std::function<void(engine::Object*)> fn) {
        if (engine::Button* b = RhymeRows::button(o, "")) {
            engine::Ref<engine::Object> control(o);
            b->onClick.join(
                [control, fn] {
                    if (engine::Object* c = control.get()) fn(c);
                },
                this);
        }
    };
    bind(btnAllRhymes.get(), [this](engine::Object*) { SelectRhymesButtonClick(); });
    bind(btnFavoriteRhymes.get(), [this](engine::Object*) { SelectFavoriteRhymesButtonClick(); });
    bind(btnClose.get(), [this](engine::Object* c) { onCloseBtnPressed(c); });
    bind(btnDelete.get(), [this](engine::Object* c) { onDeleteRhymesbtnPressed(c); });
}

// ---- rows ----

engine::Object* SelectRhymes::makeRow(engine::Object* parent,
                                      const PhotoDownloadAssetBundleDetails& record) {
    // The name carries the id: Bundle_Id 7 becomes "obj_7", which RhymeRows::idOf reads on a
    // press. A rhyme's All row and Favorite row share that name, and allRow tells them apart by
    // searching only the All content.
    engine::Object* row =
        RhymeRows::make(*this, defaultItem, parent, "obj_" + std::to_string(record.Bundle_Id));
    if (!row) return nullptr;
    row->transform().anchoredPosition = {1, 1};
    row->transform().sizeDelta = {0, 0};
    if (engine::Object* icon = row->find("Image_RhymesIcon"))
        if (auto* image = icon->getComponent<engine::Image>()) {
            image->spritePath = kRowPictures + record.BundleAssetName;
            image->sprite = nullptr;
        }
    RhymeRows::setText(row, "txt_downloadedRhymes", record.CategoryName);
    // A press on a Favorite row's check destroys that very row while the list is rebuilt, so the
    // callbacks keep a Ref and do nothing once it is empty.
    engine::Ref<engine::Object> weak(row);
    if (engine::Button* tap = RhymeRows::button(row, ""))
        tap->onClick.join(
            [this, weak] {
                if (engine::Object* r = weak.get()) onClickRhymesbtn(r);
            },
            this);
    // The check sits on "Background", which is shown only for rhymes that are downloaded or
    // default, so other rhymes can't be made favourites from their row.
    if (engine::Button* check = RhymeRows::button(row, "Background"))
        check->onClick.join(
            [this, weak] {
                if (engine::Object* r = weak.get()) onEnableDisableFavoriteRhymes(r);
            },
            this);
    return row;
}

engine::Object* SelectRhymes::allRow(int id) const {
    engine::Object* content = AllRhymesScrollContent.get();
    return content ? content->find("obj_" + std::to_string(id)) : nullptr;
}

void SelectRhymes::setAllData() {
    RhymesAssetBundleManager* lib = library();
    engine::Object* content = AllRhymesScrollContent.get();
    if (!lib || !content) return;
    currentSelectedTag = "All";
    RhymesList = lib->lstRhymesBundleDataDetails;
    // Holds the index of the last ready row, not a count: three ready rows leave it at 2, and the
    // next finished download raises it to 3 and moves there. A row still loading is left out, as
    // its completion adds it.
    totalDownlodedRhymes = -1;
    // Walking backwards while rows without a download icon jump to the front leaves those in table
    // order and the rest reversed. With records 1 to 4, where 1 and 3 need no icon, the steps are
    // 4, then 3 4, then 3 4 2, and the result is 1 3 4 2.
    for (auto it = RhymesList.rbegin(); it != RhymesList.rend(); ++it) {
        const PhotoDownloadAssetBundleDetails& record = *it;
        const int id = record.Bundle_Id;
        engine::Object* row = makeRow(content, record);
        if (!row) continue;
        row->setAsLastSibling();
        const bool downloaded = lib->isDownloadedRhyme(id) || lib->isDefault(id);
        const bool loading = record.isStartBundleDownload;
        // Downloaded in an earlier run and not reloaded yet: shown as loading.
        const bool waitingReload = !downloaded && !loading && lib->isLoadDownloadedRhyme(id);
        // Unless a rhyme is both ready and loading, exactly one of the three parts shows: the
        // check for a ready one, the download icon for one that can be fetched, the progress icon
        // for one under way or waiting for its reload.
        RhymeRows::show(row, "Background", downloaded);
        RhymeRows::show(row, "Image_downloadIcon", !downloaded && !loading && !waitingReload);
        RhymeRows::show(row, "Image_downloadingIcon", loading || waitingReload);
        if (!lib->isShowRhymesDownloadIcon(id)) {
            if (!loading) ++totalDownlodedRhymes;
            if (engine::Object* title = row->find("txt_downloadedRhymes"))
                if (auto* text = title->getComponent<engine::Text>())
                    text->color = RhymesEnableColor;
            row->setAsFirstSibling();
            // A load that was already running is adopted as this list's own: its row receives the
            // percentage, isDownloadRunning holds back another request, and the completion matches
            // the remembered id and cleans up.
            if (lib->DownloadRunning && loading) {
                remember(row, id);
                isDownloadRunning = true;
                cancelInvoke(kProgress);
                invokeRepeating(kProgress, 0, kProgressPeriod);
            }
        }
        RhymeRows::show(row, "Background/Checkmark", lib->isCurrentRhymeFavorite(id));
    }
    if (isKeyboard()) invoke(kNavigation, 0.5);
}

// Row, id and text change together, so the percentage is written to the same row whose id the
// completion is compared with. A row without a percentage child leaves the text empty, and the
// refresh then skips it.
void SelectRhymes::remember(engine::Object* row, int id) {
    currentSelectedObj = row;
    CurrentDownloadingRhymesID = id;
    engine::Object* percentage = row ? row->find(kPercentage) : nullptr;
    downloadingProgressText = percentage ? percentage->getComponent<engine::Text>() : nullptr;
}

// ---- tabs ----

void SelectRhymes::updateTopButton(bool isAllSelect) {
    if (engine::Object* notice = FavoriteCenterObj.get()) notice->setActive(false);
    RhymeRows::show(btnAllRhymes.get(), "selected", isAllSelect);
    RhymeRows::show(btnAllRhymes.get(), "txt_DeselectRhymes", !isAllSelect);
    RhymeRows::show(btnFavoriteRhymes.get(), "selected", !isAllSelect);
    RhymeRows::show(btnFavoriteRhymes.get(), "txt_DeselectRhymes", isAllSelect);
    // Must be set before showDataAsParTabClick, which reads it to decide which list is shown and
    // filled.
    isFavoriteSelected = !isAllSelect;
    currentSelectedTag = isAllSelect ? "All" : "Favorite";
    showDataAsParTabClick();
}

void SelectRhymes::showDataAsParTabClick() {
    if (engine::Object* fav = favoriteScroll.get()) fav->setActive(isFavoriteSelected);
    if (engine::Object* all = AllRhymesScrollContent.get()) all->setActive(!isFavoriteSelected);
    if (engine::Text* heading = favoritePlayerTextObj.get()) heading->object()->setActive(false);
    if (isFavoriteSelected)
        setFavoriteDataInLise();
    else
        checkAllDataInLise();
    if (isKeyboard()) invoke(kNavigation, 0.5);
}

void SelectRhymes::checkAllDataInLise() {
    RhymesAssetBundleManager* lib = library();
    engine::Object* content = AllRhymesScrollContent.get();
    if (!lib || !content) return;
    // n is a rhyme id, not a child position, because the ready rows have been moved to the front.
    // An id without a row is skipped.
    for (int n = 1; n <= content->childCount(); ++n)
        if (engine::Object* row = allRow(n))
            RhymeRows::show(row, "Background/Checkmark", lib->isCurrentRhymeFavorite(n));
}

void SelectRhymes::setFavoriteDataInLise() {
    RhymesAssetBundleManager* lib = library();
    engine::Object* container = FavoriteRhymesContainer.get();
    if (!lib || !container) return;
    // Notice and heading both stay hidden during the rebuild; showFavoriteNotice picks one of them
    // afterwards.
    if (engine::Object* notice = FavoriteCenterObj.get()) notice->setActive(false);
    if (engine::Text* heading = favoritePlayerTextObj.get()) heading->object()->setActive(false);
    for (engine::Object* old : container->children()) engine::Object::destroy(old);
    for (const PhotoDownloadAssetBundleDetails& record : RhymesList) {
        if (!lib->isCurrentRhymeFavorite(record.Bundle_Id)) continue;
        engine::Object* row = makeRow(container, record);
        if (!row) continue;
        // The row template's parts are forced to the ready state here, since the library isn't
        // asked about downloads for a favourite.
        RhymeRows::show(row, "Image_downloadIcon", false);
        RhymeRows::show(row, "Image_downloadingIcon", false);
        RhymeRows::show(row, "Background", true);
        RhymeRows::show(row, "Background/Checkmark", true);
        if (engine::Object* title = row->find("txt_downloadedRhymes"))
            if (auto* text = title->getComponent<engine::Text>()) text->color = RhymesEnableColor;
    }
    // The choice between notice and heading waits 0.2 s after the old rows are destroyed.
    // Cancelling a pending call first means that several quick removals end in one check, made
    // after the last rebuild.
    cancelInvoke(kFavoriteNotice);
    invoke(kFavoriteNotice, 0.2);
}

void SelectRhymes::showFavoriteNotice() {
    engine::Object* container = FavoriteRhymesContainer.get();
    // The tab may have changed during the delay; on the All tab both texts must stay hidden.
    if (!container || !isFavoriteSelected) return;
    bool any = false;
    // Destroyed rows that the container still lists don't count, so removing the last favourite
    // brings up the notice.
    for (engine::Object* row : container->children()) any = any || row->isAlive();
    if (engine::Object* notice = FavoriteCenterObj.get()) notice->setActive(!any);
    if (engine::Text* heading = favoritePlayerTextObj.get()) heading->object()->setActive(any);
}

void SelectRhymes::SelectRhymesButtonClick() {
    // A press on the tab that is already open is ignored, which also spares a rebuild of the list.
    if (!InputController::canInput() || !isFavoriteSelected) return;
    closeGate(0.5);
    AudioManager::Instance()->PlayButtonClickSound();
    updateTopButton(true);
    checkAllDataInLise();
}

void SelectRhymes::SelectFavoriteRhymesButtonClick() {
    if (!InputController::canInput() || isFavoriteSelected) return;
    closeGate(0.5);
    AudioManager::Instance()->PlayButtonClickSound();
    updateTopButton(false);
}

// ---- favourite check ----

void SelectRhymes::onEnableDisableFavoriteRhymes(engine::Object* currentItem) {
    RhymesAssetBundleManager* lib = library();
    const int id = RhymeRows::idOf(currentItem);
    if (!lib || !InputController::canInput()) return;
    // Read before the change, because the new mark at the end is its opposite.
    const bool favourite = lib->isCurrentRhymeFavorite(id);
    closeGate(0.5);
    if (engine::Object* check = currentItem->find("Background"))
        CommonAnimationController::Instance()->Object_Scale_Animation(check, 0);
    AudioManager::Instance()->PlayButtonClickSound();
    // Every row on this tab is a favourite, so a press can only remove. The rebuild destroys the
    // pressed row, so currentItem must not be used after it; the All row's mark catches up in
    // checkAllDataInLise when that tab opens again.
    if (isFavoriteSelected) {
        lib->removeFavoriteRhymesfromMyList(id);
        setFavoriteDataInLise();
        return;
    }
    if (favourite)
        lib->removeFavoriteRhymesfromMyList(id);
    else
        lib->addFavoriteRhymesinMyList(id);
    RhymeRows::show(currentItem, "Background/Checkmark", !favourite);
}

// ---- a tap on a rhyme ----

void SelectRhymes::onClickRhymesbtn(engine::Object* currentObject) {
    RhymesAssetBundleManager* lib = library();
    if (!lib || !InputController::canInput()) return;
    const int id = RhymeRows::idOf(currentObject);
    AudioManager::Instance()->PlayButtonClickSound();
    // Ready rhymes are tested first, so they can be played even while another pack is loading.
    if (lib->isDefault(id) || lib->isDownloadedRhyme(id)) {
        // SpawnRhymesGameplay takes no arguments, so the list type and the id are left in the
        // library before it is called.
        lib->CurrentPlayRhymesType = isFavoriteSelected ? "favorite" : "all";
        lib->CurrentPlayID = id;
        SpawnRhymesGameplay();
        return;
    }
    // This pack was downloaded in an earlier run and only waits for its reload, so a tap neither
    // plays it nor requests it again.
    if (lib->isLoadDownloadedRhyme(id)) return;
    if (lib->DownloadRunning) {
        StackManager::Instance()->SpawnUIScreen(kBusyPopup);
        return;
    }
    if (isDownloadRunning) return;
    if (!GameUIController::Instance()->isInternetAvailable()) {
        StackManager::Instance()->SpawnUIScreen(kOfflinePopup);
        return;
    }
    // ShowDownloadingPercantage takes no id and reads the remembered one, so the tap is stored
    // before the load starts or the parent gate opens.
    remember(currentObject, id);
    // Once the library's flag is off, further downloads skip the gate until onDisable turns the
    // flag on again.
    if (!lib->isOpenParentSectionForDownloadRhymes) {
        ShowDownloadingPercantage();
        return;
    }
    if (engine::Object* gate = StackManager::Instance()->SpawnUIScreen("ParentSectionPopUp"))
        if (auto* canvas = gate->getComponent<engine::Canvas>()) canvas->sortingOrder = 6;
}

void SelectRhymes::ShowDownloadingPercantage() {
    RhymesAssetBundleManager* lib = library();
    if (!lib || isDownloadRunning) return;
    // A load that began while the gate was up (a start-up reload, another screen's download)
    // owns the progress and the completion: this tap waits its turn.
    if (lib->DownloadRunning) {
        StackManager::Instance()->SpawnUIScreen(kBusyPopup);
        return;
    }
    std::optional<std::string> pack =
        lib->getCurrentRhymesBundlenameFromIndex(CurrentDownloadingRhymesID);
    // An id without a pack starts nothing, and the row keeps its download icon.
    if (!pack) {
        engine::Log::error("SelectRhymes: no rhyme pack for the id " +
                           std::to_string(CurrentDownloadingRhymesID));
        isDownloadRunning = false;
        return;
    }
    isDownloadRunning = true;
    lib->DownloadAssetFromServer(*pack);
    RhymeRows::show(currentSelectedObj.get(), "Image_downloadIcon", false);
    RhymeRows::show(currentSelectedObj.get(), "Image_downloadingIcon", true);
    // Cancelling first keeps a single refresh timer, which then runs four times a second.
    cancelInvoke(kProgress);
    invokeRepeating(kProgress, 0, kProgressPeriod);
}

void SelectRhymes::DisplayDownloadingProgressTextForRhymesBundle() {
    RhymesAssetBundleManager* lib = library();
    if (engine::Text* text = downloadingProgressText.get(); text && lib)
        text->text = std::to_string(static_cast<int>(lib->downloadingProgress)) + "%";
}

void SelectRhymes::OnRhymesBundleDownloadCompleted(int CurrentId, bool isSuccessfullyDownload) {
    RhymesAssetBundleManager* lib = library();
    engine::Object* row = allRow(CurrentId);
    // A pack outside the table (id 0) or an id without a row has nothing to update here.
    if (!lib || CurrentId <= 0 || !row) return;
    // Another load may finish while this list waits for its own; then the finished row is updated,
    // but the timer and the remembered request stay.
    const bool ours = CurrentId == CurrentDownloadingRhymesID;
    if (ours) cancelInvoke(kProgress);
    // The busy popup has lost its reason once a load ends. It is closed only when it is on top, so
    // that no other screen is popped by mistake.
    const std::string top = StackManager::Instance()->GetPeekScreenName();
    if (top == kBusyPopup || top == "DownloadingRunning")
        StackManager::Instance()->OnBackButtonPressed(true);
    // After a failure the download icon returns, so the rhyme can be tapped again.
    RhymeRows::show(row, "Image_downloadIcon", !isSuccessfullyDownload);
    RhymeRows::show(row, "Image_downloadingIcon", false);
    RhymeRows::show(row, "Background", isSuccessfullyDownload);
    if (isSuccessfullyDownload) {
        // The row joins the end of the ready block: with the last index at 2, it moves to 3, ahead
        // of the rows not yet downloaded.
        ++totalDownlodedRhymes;
        row->setSiblingIndex(totalDownlodedRhymes);
        if (engine::Object* title = row->find("txt_downloadedRhymes"))
            if (auto* text = title->getComponent<engine::Text>()) text->color = RhymesEnableColor;
    } else {
        StackManager::Instance()->SpawnUIScreen(kOfflinePopup);
    }
    // Only the download this list asked for ends its request; a start-up reload that ends
    // while the gate is up keeps the tap waiting for the parent.
    if (!ours) return;
    // -1 can't match a later completion, since ids of 0 or less are turned away above.
    CurrentDownloadingRhymesID = -1;
    currentSelectedObj = engine::Ref<engine::Object>();
    downloadingProgressText = engine::Ref<engine::Text>();
    isDownloadRunning = false;
}

// ---- the player ----

void SelectRhymes::SpawnRhymesGameplay() {
    if (playerRunsBelow()) {
        // The player restarts once, on the tapped rhyme, not also as a resume.
        closingToPlay_ = true;
        StackManager::Instance()->OnBackButtonPressed(true);
        // Fetched again after the pop, since closing this screen may have changed what is alive.
        if (RhymesModeGameplay* player = RhymesModeGameplay::instance()) player->restartRhymes();
        return;
    }
    GameUIController* ui = GameUIController::Instance();
    ui->GamePlayBG = 3;
    ui->gameModeName = "RhymesMode";
    ui->ShowBalloonAnimation(true);
    // The gate lasts 1.7 s longer than the start delay, so no second tap gets in before the
    // gameplay screen opens.
    closeGate(2.5);
    invoke(kStartGame, 0.8);
}

void SelectRhymes::StartGame() {
    // The picker is popped before the spawn, so it doesn't remain on the stack under "GamePlay".
    StackManager::Instance()->OnBackButtonPressed(true);
    StackManager::Instance()->SpawnUIScreen("GamePlay");
}

// ---- close and delete ----

void SelectRhymes::onCloseBtnPressed(engine::Object* currentItem) {
    if (!InputController::canInput()) return;
    // The 0.5 s gate covers the 0.4 s until onBackClick; a second press in between would otherwise
    // queue a second pop.
    closeGate(0.5);
    CommonAnimationController::Instance()->Object_Scale_Animation(currentItem, 0);
    AudioManager::Instance()->PlayButtonClickSound();
    invoke(kBackClick, 0.4);
}

void SelectRhymes::onBackClick() {
    StackManager::Instance()->OnBackButtonPressed(true);
}

void SelectRhymes::onDeleteRhymesbtnPressed(engine::Object* currentItem) {
    if (!InputController::canInput()) return;
    CommonAnimationController::Instance()->Object_Scale_Animation(currentItem, 0);
    closeGate(0.5);
    AudioManager::Instance()->PlayButtonClickSound();
    // Set at the press and not in onDeleteClick, so it already holds when the screen is replaced
    // and onDisable decides about the player.
    isDeleteClick = true;
    invoke(kDeleteClick, 0.4);
}

void SelectRhymes::onDeleteClick() {
    AdultAccess::replaceTop(object(), "DeleteRhymes");
}

// ---- keyboard ----

void SelectRhymes::AddSelectableInListForNavigation() {
    auto* nav = object()->getComponent<ExplicitKeyboardNavigation>();
    if (!nav) return;
    engine::Object* content =
        isFavoriteSelected ? FavoriteRhymesContainer.get() : AllRhymesScrollContent.get();
    conteToDisplay = content;
    if (!content) return;
    if (!isFavoriteSelected) content->transform().anchoredPosition = {5.7f, 0};
    engine::Selectable* all = selectableOf(btnAllRhymes.get());
    engine::Selectable* fav = selectableOf(btnFavoriteRhymes.get());
    engine::Selectable* close = selectableOf(btnClose.get());
    engine::Selectable* del = selectableOf(btnDelete.get());
    const std::vector<engine::Selectable*> rows = TwoColumnGrid::activeEntriesOf(content);
    // Opening the screen schedules this method twice, from setAllData and from
    // showDataAsParTabClick, so each run starts from an empty list.
    nav->lstOfExplicitSelectables.clear();
    // An empty Favorite list skips the grid; the four fixed buttons are still wired below, with
    // each other or themselves in place of a row.
    if (!rows.empty()) {
        TwoColumnGrid grid;
        // The Favorite tab leads into the grid, the delete button lies to its right, and the last
        // two rows both go down to the close button.
        grid.leading = fav;
        grid.right = del;
        grid.belowSecondToLast = close;
        grid.belowLast = close;
        grid.scrollView = ScrollView.get();
        grid.scrollContent = content;
        grid.leadingNeighbours.up = close;
        grid.leadingNeighbours.down = rows.front();
        grid.leadingNeighbours.left = all;
        grid.leadingNeighbours.right = close;
        (void)grid.apply(*nav, rows);
        // The first row goes up to the All tab; the grid's leading control is the Favorite tab.
        rows.front()->navigation.selectOnUp = all;
    }
    engine::Selectable* first = rows.empty() ? nullptr : rows.front();
    engine::Selectable* last = rows.empty() ? nullptr : rows.back();
    auto wire = [nav](engine::Selectable* s, engine::Object* frame, engine::Selectable* up,
                      engine::Selectable* down, engine::Selectable* left,
                      engine::Selectable* right) {
        // A button absent from the template is left out, while the others are still wired. Without
        // a frame of its own, the control's object serves as the highlight.
        if (!s) return;
        RhymeRows::wire(s, up, down, left, right);
        nav->lstOfExplicitSelectables.push_back({s, frame ? frame : s->object(), false});
    };
    // An entry the grid made for the Favorite tab is dropped, because the tab is added again below
    // with its highlight frame and would otherwise be listed twice.
    std::erase_if(nav->lstOfExplicitSelectables,
                  [&](const auto& e) { return e.selectableObject.get() == fav; });
    // The neighbours are given as up, down, left, right. A control named as its own neighbour
    // keeps the selection in that direction: delete stays put on up, and on left too when there
    // are no rows.
    wire(del, nullptr, del, all, last ? last : del, all);
    wire(close, nullptr, close, fav, fav, first ? first : close);
    wire(all, btnAllRhymes.get() ? btnAllRhymes.get()->find("imgHightlight") : nullptr, del,
         first ? first : all, del, fav);
    wire(fav, btnFavoriteRhymes.get() ? btnFavoriteRhymes.get()->find("imgHightlight") : nullptr,
         close, first ? first : fav, all, close);
    // Set only after the rows and buttons are in place; the first selection comes last because it
    // needs the finished list.
    nav->IsListLoaded = true;
    nav->SelectFirstSelectable();
}
