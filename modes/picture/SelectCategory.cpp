/*
 * Runs a scrolling picker of category buttons whose on, off, download and loading marks are
 * painted from the category catalogue and the photo bundle table. awake pairs buttons with
 * category names and binds the handlers, start paints the marks through
 * CheckCategoryEnableDisable, and a tap then either switches a category in the catalogue or opens
 * a popup or download screen. CurrentSelectedBtn counts the available buttons that are on, and
 * totalBandleDownloadString is the comma-separated list handed to the catalogue by select-all.
 * Bundle events, heard only while the component is enabled, repaint the same marks.
 */
#include "modes/picture/SelectCategory.h"

#include "content/catalogue/ObjectsCategoriesManager.h"
#include "content/packs/PhotoAssetBundleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/keyboard/TwoColumnGrid.h"
#include "foundation/screens/ScreenStackHooks.h"
#include "foundation/screens/StackManager.h"
#include "modes/picture/CurrentDownloadCategoryDetails.h"
#include "shell/GameUIController.h"

namespace {

constexpr const char* kButtonPrefix = "Category_";
// The mark names are looked up as children of each button, so they must match the layout letter
// for letter; a name that is not found is silently skipped by show and counts as off in shown.
constexpr const char* kOnMark = "Toogle_true";
constexpr const char* kOffMark = "Toggle_false";
constexpr const char* kDownloadMark = "Download";
constexpr const char* kLoadingMark = "loading";
constexpr const char* kResetNoticeKey = "isNotesForRecetDownload";
constexpr double kStartDelay = 0.8;
constexpr double kKeyboardOpenDelay = 0.2;
constexpr double kTapGate = 0.5;

// A missing button or mark is ignored, so a button without a loading mark, for example, can go
// through the same painting code as the others.
void show(engine::Object* button, const char* mark, bool shown) {
    if (!button) return;
    if (engine::Object* o = button->find(mark)) o->setActive(shown);
}

bool shown(const engine::Object* button, const char* mark) {
    const engine::Object* o = button ? button->find(mark) : nullptr;
    return o && o->activeSelf();
}

ObjectsCategoriesManager* catalogue() {
    return ObjectsCategoriesManager::cached();
}

void click() {
    if (AudioManager* audio = AudioManager::cached()) audio->PlayButtonClickSound();
}

// Without an input controller the gate simply stays open. Handlers that start with
// InputController::canInput close it last, so that a quick second tap does not open the same
// screen twice.
void closeGate(double seconds) {
    if (InputController* gate = InputController::cached()) gate->DisableInputForDelay(seconds);
}

}  // namespace

// The named methods are bound before anything else because invoke and callMethod reach them by
// these names, from start onwards.
void SelectCategory::awake() {
    bindMethod(kStartGame, [this] { StartGame(); });
    bindMethod(kResetNotice, [this] { ShowResetDownloadDataPopup(); });
    bindMethod(kSubcategory, [this] { SpawnSubcategoryDownload(); });
    bindMethod(kNoInternet, [this] { SpawnNoInternetConnection(); });
    bindMethod(kDownloadRunning, [this] { SpawnDownloadRunning(); });
    // Each category button pairs with the category its name ends in.
    if (engine::Object* content = ScrollContent.get())
        for (engine::Object* child : content->children()) {
            // Other children of the scroll content, those without the prefix, are no category
            // buttons and get no entry.
            if (!child->name().starts_with(kButtonPrefix)) continue;
            CategoryButtonList entry;
            entry.button = child->getComponent<engine::Button>();
            // An object named "Category_Birds" gives the category name "Birds".
            entry.CategoryName = child->name().substr(std::string(kButtonPrefix).size());
            lstCategoryButton.push_back(entry);
        }
    // Joins a handler under this component as owner and remembers the object in bound_, which is
    // what onDestroy walks to take the handlers off again. Unset references and objects without a
    // Button are passed over.
    auto bind = [this](engine::Object* o, std::function<void()> handler) {
        engine::Button* button = o ? o->getComponent<engine::Button>() : nullptr;
        if (!button) return;
        button->onClick.join(std::move(handler), this);
        bound_.emplace_back(o);
    };
    for (const CategoryButtonList& entry : lstCategoryButton) {
        engine::Button* button = entry.button.get();
        if (!button) continue;
        // The handler holds a Ref and tests it on each click instead of keeping a raw pointer to
        // the button's object.
        engine::Ref<engine::Object> target(button->object());
        bind(button->object(), [this, target] {
            if (engine::Object* o = target.get()) OnButtonClicked(o);
        });
    }
    bind(Btn_Close.get(), [this] { OnCloseBtnPressed(); });
    bind(Btn_Play.get(), [this] { OnPlayBtnClicked(); });
    bind(Btn_Selectall.get(), [this] { OnSelectAllCategory(); });
}

// The click handlers capture this, so they have to leave every button that may outlive the picker.
// Buttons that are already gone give a null Ref and are skipped.
void SelectCategory::onDestroy() {
    for (const auto& ref : bound_)
        if (engine::Object* o = ref.get())
            if (auto* button = o->getComponent<engine::Button>()) button->onClick.leaveAll(this);
}

// Joined here and left in onDisable, so each enable adds one pair of handlers and no event reaches
// a disabled picker.
void SelectCategory::onEnable() {
    PhotoAssetBundleManager::OnPhotoBundleDownloadCompleted->join(
        [this](int id, bool ok) { OnPhotoBundleDownloadCompleted(id, ok); }, this);
    PhotoAssetBundleManager::OnPhotoBundleDownloadLoaded->join(
        [this](const std::string& name) { OnPhotoBundleDownloadLoaded(name); }, this);
}

void SelectCategory::onDisable() {
    PhotoAssetBundleManager::OnPhotoBundleDownloadCompleted->leaveAll(this);
    PhotoAssetBundleManager::OnPhotoBundleDownloadLoaded->leaveAll(this);
}

// The hook may be unset, which counts as no keyboard navigation.
bool SelectCategory::isKeyBoardNavigation() {
    auto& keyboard = ScreenStackHooks::of(engine()).isKeyBoardNavigation;
    return keyboard && keyboard();
}

// The first pass builds the select-all list as well as the marks. The steps after it depend on
// that order: the list is an argument to the catalogue, the count decides the fallback, and the
// marks decide the sorting.
void SelectCategory::start() {
    CheckCategoryEnableDisable(true);
    // A count of 0 means that no available category is on. The catalogue is then changed through
    // disableAllCategory and the second pass repaints from it, recounting over the 1 set here.
    // That pass gets false so that the list is not appended twice.
    if (CurrentSelectedBtn == 0) {
        CurrentSelectedBtn = 1;
        if (ObjectsCategoriesManager* c = catalogue())
            c->disableAllCategory(totalBandleDownloadString);
        CheckCategoryEnableDisable(false);
    }
    // Only the value 1 asks for the notice. Writing 2 before the popup opens keeps later starts
    // from showing it again; if the write fails, that is logged and the popup still comes.
    if (auto* prefs = engine().service<engine::Preferences>();
        prefs && prefs->getInt(kResetNoticeKey, 0) == 1) {
        if (!prefs->setInt(kResetNoticeKey, 2))
            engine::Log::error("SelectCategory: the reset notice could not be marked as shown");
        // The gate of 1.0 s outlasts the 0.5 s delay, so input is still closed when the popup is
        // called for.
        closeGate(1.0);
        invoke(kResetNotice, 0.5);
    }
    // Sorting reads the download marks painted above, and the keyboard links are built afterwards
    // so that they follow the final order of the buttons.
    moveAvailableFirst();
    if (isKeyBoardNavigation()) AddSelectableInListForNavigation();
}

// Puts the children without an active download mark in front and keeps the order within both
// groups. Walking backwards does this: from A, B, C, D with A and C to download, D moves to the
// front, then B, giving B, D, A, C. The walk uses its own vector, so moving siblings does not
// disturb it.
void SelectCategory::moveAvailableFirst() {
    engine::Object* content = ScrollContent.get();
    if (!content) return;
    std::vector<engine::Object*> children = content->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::Object* download = (*it)->find(kDownloadMark);
        if (!download || !download->activeSelf()) (*it)->setAsFirstSibling();
    }
}

// Gives null when there is no manager or no row with this id; callers test for it before they use
// the row.
PhotoDownloadAssetBundleDetails* SelectCategory::photoRow(int id) {
    PhotoAssetBundleManager* photos = PhotoAssetBundleManager::instance();
    return photos ? rowWithId(photos->lstPhotoBundleDataDetails, id) : nullptr;
}

// Repaints every paired button from the catalogue and recounts CurrentSelectedBtn from 0. With
// true it also appends to totalBandleDownloadString and sets the select-all face, so the list must
// be empty beforehand. With false the list and the face stay as they are and the caller looks
// after them.
void SelectCategory::CheckCategoryEnableDisable(bool isCalledFromStart) {
    CurrentSelectedBtn = 0;
    bool allOn = true;
    ObjectsCategoriesManager* c = catalogue();
    PhotoAssetBundleManager* photos = PhotoAssetBundleManager::instance();
    if (c)
        for (const Categories& category : c->ListOfCategories)
            for (const CategoryButtonList& entry : lstCategoryButton) {
                // The button's name has to contain the category's name, not equal it: a button
                // "Birds_2" pairs with the category "Birds". IsSelectAllOn uses the same test, and
                // the two must stay alike.
                if (entry.CategoryName.find(category.Categoryname) == std::string::npos) continue;
                engine::Object* button = entry.button ? entry.button->object() : nullptr;
                if (!button) continue;
                if (category.isDownloadedFromAssetBundle) {
                    if (isCalledFromStart) totalBandleDownloadString += category.Categoryname + ",";
                    // OnButtonClicked takes this component as the sign of a category still to be
                    // fetched. Once it is removed, a tap on the button switches the category
                    // instead.
                    if (auto* mark = button->getComponent<CurrentDownloadCategoryDetails>())
                        engine::Component::destroy(mark);
                    show(button, kDownloadMark, false);
                    show(button, kLoadingMark, false);
                    // Only available categories count here. When there are none, allOn stays true
                    // and select-all shows its on face.
                    if (category.IsCategoryEnable)
                        ++CurrentSelectedBtn;
                    else
                        allOn = false;
                    show(button, kOnMark, category.IsCategoryEnable);
                    show(button, kOffMark, !category.IsCategoryEnable);
                    continue;
                }
                const PhotoDownloadAssetBundleDetails* row = nullptr;
                if (photos)
                    for (const auto& r : photos->lstPhotoBundleDataDetails)
                        if (r.CategoryName == category.Categoryname) {
                            row = &r;
                            break;
                        }
                // A row with isBundleAlreadyDownload set has a pack that is still loading and gets
                // the loading mark. Any other unavailable category, including one without a row in
                // the photo table, gets the download mark.
                if (row && row->isBundleAlreadyDownload) {
                    show(button, kLoadingMark, true);
                } else {
                    if (row) show(button, kLoadingMark, false);
                    show(button, kDownloadMark, true);
                }
            }
    // A plain repaint ends here, leaving the select-all face to the caller.
    if (!isCalledFromStart) return;
    setFace(allOn);
    // The list's trailing "," goes; a list with no available category has none to trim.
    if (!totalBandleDownloadString.empty() && totalBandleDownloadString.back() == ',')
        totalBandleDownloadString.pop_back();
}

void SelectCategory::setFace(bool allOn) {
    if (allOn)
        EnableSelectAllButton();
    else
        DisableSelectAllButton();
}

// Changes only the look of the control; the catalogue and CurrentSelectedBtn are not touched.
void SelectCategory::EnableSelectAllButton() {
    if (engine::Object* on = SelectAllToggle_On.get()) on->setActive(true);
    if (engine::Object* off = SelectAllToggle_Off.get()) off->setActive(false);
}

void SelectCategory::DisableSelectAllButton() {
    if (engine::Object* on = SelectAllToggle_On.get()) on->setActive(false);
    if (engine::Object* off = SelectAllToggle_Off.get()) off->setActive(true);
}

// Reads the on marks of the buttons, not the catalogue's own flags, so the marks must be painted
// before this is asked. One available category without an active on mark is enough for false; with
// no catalogue or no available category the answer is true.
bool SelectCategory::IsSelectAllOn() const {
    ObjectsCategoriesManager* c = catalogue();
    if (!c) return true;
    for (const CategoryButtonList& entry : lstCategoryButton) {
        engine::Object* button = entry.button ? entry.button->object() : nullptr;
        if (!button) continue;
        for (const Categories& category : c->ListOfCategories)
            if (category.isDownloadedFromAssetBundle &&
                entry.CategoryName.find(category.Categoryname) != std::string::npos &&
                !shown(button, kOnMark))
                return false;
    }
    return true;
}

void SelectCategory::CheckSelectAllbtn() {
    setFace(IsSelectAllOn());
}

// The name has to be one of those bound in awake, since both branches find the method through it.
void SelectCategory::openSoon(const char* method) {
    if (isKeyBoardNavigation())
        invoke(method, kKeyboardOpenDelay);
    else
        callMethod(method);
}

// A button that carries CurrentDownloadCategoryDetails leads to a popup, the download screen or
// nothing, and its category is never switched. Any other button switches its on and off marks, and
// the result is then saved and passed on to the select-all face.
void SelectCategory::OnButtonClicked(engine::Object* CategoryName) {
    if (!InputController::canInput() || !CategoryName) return;
    if (auto* pending = CategoryName->getComponent<CurrentDownloadCategoryDetails>()) {
        auto* ui = GameUIController::cached();
        // A missing GameUIController is treated like a missing connection. This test comes before
        // the row is looked up, so offline taps get the same popup whatever state the download is
        // in.
        if (!ui || !ui->isInternetAvailable()) {
            click();
            openSoon(kNoInternet);
            closeGate(kTapGate);
            return;
        }
        PhotoDownloadAssetBundleDetails* row = photoRow(pending->currentId);
        // An id that the photo table does not hold names no category to fetch.
        if (!row || row->isBundleDownloaded) return;
        // A download that is already running is reported in a popup instead of being offered
        // again.
        if (row->isStartBundleDownload) {
            click();
            openSoon(kDownloadRunning);
            closeGate(kTapGate);
            return;
        }
        if (row->isBundleAlreadyDownload) return;  // its pack is loading
        // Set before the screen is opened, so the choice is already in place when that screen is
        // spawned.
        if (ObjectsCategoriesManager* c = catalogue())
            c->SelectedCustomizeCategory = row->CategoryName;
        click();
        openSoon(kSubcategory);
        closeGate(kTapGate);
        return;
    }
    engine::Object* on = CategoryName->find(kOnMark);
    engine::Object* off = CategoryName->find(kOffMark);
    // The last category that is on cannot be switched off. With a count of 3 a tap leaves 2; with
    // a count of 1 this branch is refused, and the next one does nothing because the off mark is
    // not active.
    if (on && on->activeSelf() && CurrentSelectedBtn > 1) {
        on->setActive(false);
        CurrentSelectedBtn = std::max(0, CurrentSelectedBtn - 1);
        if (off) off->setActive(true);
    } else if (off && off->activeSelf()) {
        ++CurrentSelectedBtn;
        if (on) on->setActive(true);
        off->setActive(false);
    }
    for (const CategoryButtonList& entry : lstCategoryButton) {
        engine::Button* button = entry.button.get();
        if (!button || button->object()->name() != CategoryName->name()) continue;
        // Saves what the on mark shows after the switch, so a refused tap on the last category
        // stores "on" once more. The first entry whose button has the same full object name is
        // used.
        if (ObjectsCategoriesManager* c = catalogue())
            c->EnableDisableCategory(entry.CategoryName, on && on->activeSelf());
        break;
    }
    click();
    // Has to follow the change of marks, because the face is worked out from them.
    CheckSelectAllbtn();
}

// The face on show decides the direction: on switches the available categories off, anything else,
// an unset face included, switches them on. The catalogue works on the names in
// totalBandleDownloadString, so a category missing from that list is not named in the call.
void SelectCategory::OnSelectAllCategory() {
    ObjectsCategoriesManager* c = catalogue();
    const engine::Object* onFace = SelectAllToggle_On.get();
    if (onFace && onFace->activeSelf()) {
        engine::Log::info("set 1");
        // This value lasts only until CheckCategoryEnableDisable recounts below; the number logged
        // at the end is the recount.
        CurrentSelectedBtn = 1;
        if (c) c->disableAllCategory(totalBandleDownloadString);
        DisableSelectAllButton();
    } else {
        engine::Log::info("set 0");
        if (c) c->EnableAllCategory(totalBandleDownloadString);
        CurrentSelectedBtn = 0;
        EnableSelectAllButton();
    }
    click();
    // False keeps the list from growing by a second copy of the names; the face has been set in
    // the branch above.
    CheckCategoryEnableDisable(false);
    engine::Log::info("1 : " + std::to_string(CurrentSelectedBtn));
}

void SelectCategory::OnPlayBtnClicked() {
    if (!InputController::canInput()) return;
    InputController* gate = InputController::Instance();
    // Without keyboard navigation the gate of 1.5 s outlasts the 0.8 s of kStartDelay, so a second
    // press cannot queue another start.
    if (isKeyBoardNavigation())
        gate->DisableInputForDelayKeyBoard(0.5);
    else
        gate->DisableInputForDelay(1.5);
    click();
    GameUIController::Instance()->ShowBalloonAnimation(true);
    invoke(kStartGame, kStartDelay);
}

// The back press comes first so that it applies to the screens below; after the spawn it would
// meet GamePlay on the stack.
void SelectCategory::StartGame() {
    StackManager* stack = StackManager::Instance();
    stack->OnBackButtonPressed(true);
    stack->SpawnUIScreen("GamePlay");
}

void SelectCategory::OnCloseBtnPressed() {
    if (!InputController::canInput()) return;
    click();
    StackManager::Instance()->OnBackButtonPressed(false);
    closeGate(kTapGate);
}

// Takes a category id directly instead of a button. Unlike OnButtonClicked it does not ask for a
// connection, ignores a running download without a popup, and opens the screen at once on keyboard
// devices too.
void SelectCategory::OnDownloadbuttonClick(int CategoryIdFromDownload) {
    if (!InputController::canInput()) return;
    PhotoDownloadAssetBundleDetails* row = photoRow(CategoryIdFromDownload);
    // An id that the photo table does not hold names no category to fetch.
    if (!row || row->isBundleDownloaded || row->isStartBundleDownload) return;
    if (ObjectsCategoriesManager* c = catalogue()) c->SelectedCustomizeCategory = row->CategoryName;
    click();
    SpawnSubcategoryDownload();
    closeGate(kTapGate);
}

void SelectCategory::ShowResetDownloadDataPopup() {
    StackManager::Instance()->SpawnUIScreen("ResetDownloadDataPopup");
}

void SelectCategory::SpawnSubcategoryDownload() {
    // Until the sub-category screen exists the stack logs its name and the picker stays.
    StackManager::Instance()->SpawnUIScreen("Customize_SubCategory_Download");
}

void SelectCategory::SpawnNoInternetConnection() {
    StackManager::Instance()->SpawnUIScreen("NoInternetConnectionErrorPopup");
}

// The popup has two texts: the one about the current download is hidden and the general message
// shown. Either may be absent, and so may the popup itself.
void SelectCategory::SpawnDownloadRunning() {
    engine::Object* popup = StackManager::Instance()->SpawnUIScreen("DownloadingRunning");
    if (!popup) return;
    if (engine::Object* current = popup->find("Main_Content/txt_currentDownload"))
        current->setActive(false);
    if (engine::Object* message = popup->find("Main_Content/txt_message")) message->setActive(true);
}

// Compares whole entries, so "Bird" is still added to a list that holds "Birds". Adding "C" to
// "A,B" gives "A,B,C", and an empty list gets no leading comma.
void SelectCategory::addToAvailableList(const std::string& name) {
    for (const std::string& listed : engine::parse::splitList(totalBandleDownloadString, ','))
        if (listed == name) return;
    if (!totalBandleDownloadString.empty()) totalBandleDownloadString += ",";
    totalBandleDownloadString += name;
}

// A failed download changes nothing. Otherwise the marks are repainted first, then the one new
// name is added to the list, and the face is worked out last because it reads the marks.
void SelectCategory::OnPhotoBundleDownloadCompleted(int ID, bool IsSuccefullyDownload) {
    if (!IsSuccefullyDownload) return;
    CheckCategoryEnableDisable(false);
    // The new category joins select-all, and the face follows it (it is off when it came in
    // switched off).
    if (const PhotoDownloadAssetBundleDetails* row = photoRow(ID))
        if (ObjectsCategoriesManager* c = catalogue())
            for (const Categories& category : c->ListOfCategories)
                if (category.Categoryname == row->CategoryName &&
                    category.isDownloadedFromAssetBundle)
                    addToAvailableList(category.Categoryname);
    CheckSelectAllbtn();
}

void SelectCategory::OnPhotoBundleDownloadLoaded(const std::string& /*assetName*/) {
    engine::Log::info("is this part called OnPhotoBundle Download Loaded");
    // The pass with true appends, so the list has to be emptied first; a list "A,B" would
    // otherwise end up as "A,BA,B".
    totalBandleDownloadString.clear();
    CheckCategoryEnableDisable(true);
}

// Links the category buttons as a two-column grid and ties the close, select-all and play controls
// around it. It needs the navigation component on this object and the scroll content; without
// either, nothing is linked.
void SelectCategory::AddSelectableInListForNavigation() {
    auto* navigation = object()->getComponent<ExplicitKeyboardNavigation>();
    engine::Object* content = ScrollContent.get();
    if (!navigation || !content) return;
    // An unset reference or an object without a Button gives null, which the code below accepts
    // for each fixed control.
    auto selectable = [](const engine::Ref<engine::Object>& o) -> engine::Selectable* {
        return o ? o->getComponent<engine::Button>() : nullptr;
    };
    engine::Selectable* close = selectable(Btn_Close);
    engine::Selectable* play = selectable(Btn_Play);
    engine::Selectable* all = selectable(Btn_Selectall);
    TwoColumnGrid grid;
    grid.leading = close;
    grid.right = all;
    grid.belowSecondToLast = all;
    grid.belowLast = play;
    grid.leadingNeighbours.left = play;
    grid.scrollView = ScrollView.get();
    grid.scrollContent = content;
    const std::vector<engine::Selectable*> entries = TwoColumnGrid::activeEntriesOf(content);
    // With no entry the grid has nothing to link: the fixed controls keep their own links.
    if (!grid.apply(*navigation, entries)) return;
    engine::Selectable* last = entries.back();
    // With a single entry both names stand for that entry; with five, last is the fifth and
    // secondToLast the fourth.
    engine::Selectable* secondToLast = entries.size() > 1 ? entries[entries.size() - 2] : last;
    auto add = [navigation](engine::Selectable* s) {
        if (!s) return;
        ExplicitKeyboardNavigation::Explicit_Selectable entry;
        entry.selectableObject = s;
        entry.HighLightParent = s->object();
        navigation->lstOfExplicitSelectables.push_back(entry);
    };
    // The upward links mirror belowSecondToLast and belowLast above, so moving down out of the
    // grid and up again returns to the same entry when there are at least two.
    if (all) {
        all->navigation.selectOnUp = secondToLast;
        all->navigation.selectOnDown = close;
        all->navigation.selectOnLeft = last;
        all->navigation.selectOnRight = play;
    }
    if (play) {
        play->navigation.selectOnUp = last;
        play->navigation.selectOnDown = close;
        play->navigation.selectOnLeft = all;
        play->navigation.selectOnRight = close;
    }
    add(all);
    add(play);
}
