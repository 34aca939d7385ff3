/*
 * Fills the drop-down of child names with the current child first, and keeps a dark backdrop shown
 * exactly as long as its list is meant to be open. Clicks and selections arrive from the relay
 * class at the end, keyboard presses from MainScreenNavigation, and background taps from a button
 * on the backdrop. Picking another child does not switch at once: the name is stored and the
 * parents' gate is opened. The list and the backdrop are two separate states, and update() brings
 * them back together when only one of them has changed.
 */
#include "shell/MainScreenUserPopup.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasure.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/screens/ScreenStackHooks.h"
#include "foundation/screens/StackManager.h"
#include "shell/GameUIController.h"
#include "shell/MainScreen.h"
#include "shell/MainScreenNavigation.h"
#include "shell/ParentSectionScript.h"

namespace {
constexpr const char* kBlackBG = "Img-BlackBG";
// Relative to the drop-down's object; the rows are found here only while the list is open.
constexpr const char* kListItems = "Dropdown List/Viewport/Content";
}  // namespace

void MainScreenUserPopup::awake() {
    // Joined with `this` as the key, which onDestroy() uses to leave again.
    if (engine::Dropdown* dropdown = DropDownBtn.get())
        dropdown->onValueChanged.join([this](int i) { OnDropDown_UserChange(i); }, this);
}

void MainScreenUserPopup::onEnable() {
    if (!Img_BlackBG) Img_BlackBG = object()->find(kBlackBG);
    if (engine::Object* bg = Img_BlackBG.get()) {
        auto* button = bg->getComponent<engine::Button>();
        if (!button) button = bg->addComponent<engine::Button>();
        // Keeps the full-screen background out of the arrow keys' neighbours.
        button->navigation.mode = engine::Navigation::Mode::None;
        // onEnable() can run many times while this handler stays joined until onDestroy(); leaving
        // first keeps one tap from closing several times.
        button->onClick.leaveAll(this);
        button->onClick.join([this] { OnBlackBgClick(); }, this);
        backdropButton_ = engine::Ref<engine::Button>(button);
    }
    MultiUserController::onCurrentChildChange->join([this] { onCurrentChildChange(); }, this);
}

void MainScreenUserPopup::start() {
    onCurrentChildChange();
}

void MainScreenUserPopup::onDisable() {
    MultiUserController::onCurrentChildChange->leaveAll(this);
    // Also makes the navigation drop the rows of a list that was open when the menu was disabled.
    hideBackdrop();
}

void MainScreenUserPopup::onDestroy() {
    if (engine::Dropdown* dropdown = DropDownBtn.get()) dropdown->onValueChanged.leaveAll(this);
    if (engine::Button* button = backdropButton_.get()) button->onClick.leaveAll(this);
}

bool MainScreenUserPopup::isKeyBoardNavigation() {
    auto& keyboard = ScreenStackHooks::of(engine()).isKeyBoardNavigation;
    return keyboard && keyboard();
}

bool MainScreenUserPopup::isListOpen() const {
    engine::Dropdown* dropdown = DropDownBtn.get();
    return dropdown && dropdown->isExpanded();
}

bool MainScreenUserPopup::isBackdropShown() const {
    engine::Object* bg = Img_BlackBG.get();
    return bg && bg->activeSelf();
}

// ---- the names ----

void MainScreenUserPopup::onCurrentChildChange() {
    auto* prefs = engine().service<engine::Preferences>();
    // Until the preference holds 1, the names are not loaded and the drop-down is not switched on
    // from here; a missing value counts as 0.
    if (!prefs || prefs->getInt(kIsFirstTimeUserAdd, 0) != 1) return;
    if (engine::Dropdown* dropdown = DropDownBtn.get()) dropdown->object()->setActive(true);
    LoadUserName();
}

void MainScreenUserPopup::LoadUserName() {
    engine::Dropdown* dropdown = DropDownBtn.get();
    if (!dropdown) return;
    userName.clear();
    dropdown->clearOptions();
    MultiUserController* profiles = MultiUserController::Instance();
    userName = profiles->LoadCreatedUserDataFromAddUser();
    auto current = std::find(userName.begin(), userName.end(), profiles->CurrentActiveChildName);
    // Moves the current child to the front and keeps the order of the others: [A, B, C] with C
    // current becomes [C, A, B]. A current name that is not in the list leaves the order alone.
    // OnDropDown_UserChange() relies on index 0 being the current child and on both lists having
    // the same order.
    if (current != userName.end()) std::rotate(userName.begin(), current, current + 1);
    dropdown->addOptions(userName);
    // Without notifying, or refilling the list would count as a pick.
    dropdown->setValueWithoutNotify(0);
    dropdown->refreshShownValue();
    if (MainScreen* menu = MainScreen::Instance->get())
        menu->runtimeNavigationAssignForMoreAppAndGiftButton();
}

// ---- opening and closing ----

void MainScreenUserPopup::OnPointerClickClick() {
    if (!InputController::canInput()) {
        // The drop-down opens on its own click; with input closed the chooser stays as it was.
        if (!isBackdropShown()) closeList();
        return;
    }
    // A click while the backdrop is up is the closing click.
    if (isBackdropShown()) {
        CloseDropDown();
        return;
    }
    openBackdrop();
}

void MainScreenUserPopup::openBackdrop() {
    engine::Dropdown* dropdown = DropDownBtn.get();
    if (!dropdown) return;
    // The drop-down may not have handled the same click yet, so the list is opened here if needed.
    if (!dropdown->isExpanded()) dropdown->show();
    if (!dropdown->isExpanded()) return;  // hidden or not interactable: nothing opened
    if (engine::Object* bg = Img_BlackBG.get()) bg->setActive(true);
    AudioManager::Instance()->PlayButtonClickSound();
    finishOpening();
}

void MainScreenUserPopup::finishOpening() {
    engine::Dropdown* dropdown = DropDownBtn.get();
    if (!dropdown) return;
    // Without the drop-down's own blocker, taps beside the list reach the dark background.
    if (engine::Object* blocker = dropdown->blocker())
        if (auto* canvas = blocker->getComponent<engine::Canvas>()) canvas->setEnabled(false);
    if (!isKeyBoardNavigation()) return;
    if (MainScreenNavigation* nav = MainScreenNavigation::Instance->get()) {
        engine::Object* content = dropdown->object()->find(kListItems);
        std::vector<engine::Object*> items;
        // Inactive or destroyed children of the content are not rows the focus could reach.
        if (content)
            for (engine::Object* item : content->children())
                if (item->activeSelf() && !item->isDestroyed()) items.push_back(item);
        nav->AddDropDownChildIntoSelectable(items, content, dropdown->list());
    }
}

void MainScreenUserPopup::OnKeyboardSubmit(bool wasOpen) {
    // The backdrop now shows what the press did. Hidden means it closed the chooser or opened
    // nothing, so no list may stay open; if it was open before, hideBackdrop() is still needed to
    // tell the navigation. Shown where it was hidden before means an opening, which
    // finishOpening() completes.
    if (!isBackdropShown()) {
        closeList();
        if (wasOpen) hideBackdrop();
        return;
    }
    if (!wasOpen && isListOpen()) finishOpening();
}

void MainScreenUserPopup::OnDropDown_UserChange(int userIndex) {
    engine::Dropdown* dropdown = DropDownBtn.get();
    // The chooser always shows the current child: another one only counts after the gate.
    if (userIndex > 0 && dropdown) dropdown->setValueWithoutNotify(0);
    if (!InputController::canInput()) return;
    // Index 0 is the current child and only closes the list. With [C, A, B], index 2 stores B for
    // the gate.
    if (userIndex > 0 && userIndex < static_cast<int>(userName.size())) {
        if (auto* prefs = engine().service<engine::Preferences>())
            (void)prefs->setString(kSelectChildName, userName[userIndex]);
        engine::Object* gate = StackManager::Instance()->SpawnUIScreen("ParentSectionPopUp");
        GameUIController::Instance()->NextOpen_ParentShareScreen =
            GameUIController::NEXTOPEN_PARENTSHARESCREEN::otherScreen;
        // The flag lives on the screen just opened, so it can only be set after the spawn; without
        // that screen or its script it is skipped.
        if (auto* script = gate ? gate->getComponent<ParentSectionScript>() : nullptr)
            script->isChildChange = true;
    }
    CloseDropDown();
}

void MainScreenUserPopup::OnBlackBgClick() {
    if (isKeyBoardNavigation())
        if (auto& reset = ScreenStackHooks::of(engine()).resetHighlightImageProperties) reset();
    CloseDropDown();
}

void MainScreenUserPopup::OnSelectClick() {
    // Selecting the button while the chooser is closed also ends up here, for instance when the
    // navigation returns the focus to it, and must do nothing.
    if (!isBackdropShown() || !InputController::canInput()) return;
    if (isKeyBoardNavigation())
        if (auto& reset = ScreenStackHooks::of(engine()).resetHighlightImageProperties) reset();
    CloseDropDown();
}

void MainScreenUserPopup::CloseDropDown() {
    // Several handlers can ask for the same close; once the backdrop is hidden, the later calls
    // end here without a second sound.
    if (!isBackdropShown() || !InputController::canInput()) return;
    InputController::Instance()->DisableInputForDelay(kCloseGate);
    AudioManager::Instance()->PlayButtonClickSound();
    // Comes before closeList(), so the navigation drops its row entries before the drop-down takes
    // the rows away.
    hideBackdrop();
    closeList();
}

void MainScreenUserPopup::closeList() {
    engine::Dropdown* dropdown = DropDownBtn.get();
    if (!dropdown || !dropdown->isExpanded()) return;
    // The highlight frame may sit on an item: it goes back before the list is destroyed.
    if (isKeyBoardNavigation())
        if (auto& reset = ScreenStackHooks::of(engine()).resetHighlightImageProperties) reset();
    dropdown->hide();
}

void MainScreenUserPopup::hideBackdrop() {
    // Hidden before the navigation is told: onDropDownClosed() may select the chooser button, and
    // OnSelectClick() would take a backdrop still shown for an open chooser and close it again.
    if (engine::Object* bg = Img_BlackBG.get()) bg->setActive(false);
    if (MainScreenNavigation* nav = MainScreenNavigation::Instance->get()) nav->onDropDownClosed();
}

// The list also closes on its own (an item picked, Escape, the drop-down hidden): the dark
// background follows it, or the back key would stay refused.
void MainScreenUserPopup::fitCaption() {
    engine::Dropdown* dropdown = DropDownBtn.get();
    engine::Text* caption = dropdown ? dropdown->captionText.get() : nullptr;
    // fittedCaption_ holds the shortened text, not the full name, so an unchanged caption is not
    // measured again on each update; a new name differs from it and gets fitted.
    if (!caption || caption->text == fittedCaption_) return;
    caption->text = engine::TextMeasure::withEllipsis(engine(), *caption,
                                                      engine::localRect(caption->object()).width);
    fittedCaption_ = caption->text;
}

void MainScreenUserPopup::update() {
    fitCaption();
    const bool open = isListOpen();
    // Both states equal means nothing to do. A backdrop without a list is hidden; a list without a
    // backdrop gets one while input is open and is closed otherwise.
    if (isBackdropShown() && !open) {
        hideBackdrop();
    } else if (open && !isBackdropShown()) {
        if (InputController::canInput())
            openBackdrop();
        else
            closeList();
    }
}

// ---- the drop-down's relay ----

MainScreenUserPopup* MainScreenUserPopupClick::chooser() const {
    // The relay must sit on a direct child of the chooser's object; elsewhere its events are
    // dropped.
    engine::Object* parent = object()->parent();
    return parent ? parent->getComponent<MainScreenUserPopup>() : nullptr;
}

void MainScreenUserPopupClick::onPointerClick(engine::PointerEventData& e) {
    if (e.button != engine::PointerButton::Left) return;
    if (MainScreenUserPopup* popup = chooser()) popup->OnPointerClickClick();
}

void MainScreenUserPopupClick::onSelect(engine::BaseEventData&) {
    if (MainScreenUserPopup* popup = chooser()) popup->OnSelectClick();
}
