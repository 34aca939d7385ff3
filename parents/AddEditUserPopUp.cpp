/*
 * Runs a parent's list of child profiles: a row per child to choose, edit or delete, plus Add,
 * Share and Close. start() loads the names from MultiUserController and builds the rows; later
 * onCurrentChildChange() adds missing rows and moves the highlight to the active child. Buttons
 * close a tap gate and then invoke a named, delayed step bound in awake(), with selectChild
 * carrying the chosen row to the edit and delete steps. isChildChange and the StopToggle blocker
 * together form a lock that keeps toggle events out while the list changes. The row object's name
 * is the child's name, and lookups rely on that.
 */
#include "parents/AddEditUserPopUp.h"

#include <algorithm>

#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/keyboard/SelectScrollObject.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/screens/StackManager.h"
#include "parents/DeleteUserDataPopup.h"
#include "parents/EditUserDetails.h"
#include "parents/PanelSteps.h"

using namespace downloadpopup;

namespace {
// Names of the delayed steps. awake() binds a body to each name and the click handlers invoke it
// by the same name, so both sides must use these constants.
constexpr const char* kAddUser = "AddUser";
constexpr const char* kEditChild = "editChild";
constexpr const char* kDeleteChild = "deleteChild";
constexpr const char* kOnClose = "onClose";
constexpr const char* kOnShare = "onShare";

// Gives null both for a missing object and for one without a Button, so callers can pass the
// result of a find() straight in.
engine::Button* buttonOf(engine::Object* o) {
    return o ? o->getComponent<engine::Button>() : nullptr;
}
}  // namespace

// Text colour for the name of the current child; the channels are 0 to 255 values scaled to 0 to
// 1.
engine::Color AddEditUserPopUp::currentColour() {
    return {255 / 255.0f, 146 / 255.0f, 56 / 255.0f, 1};
}

// Text colour for every child that is not current, and the colour a new row starts with.
engine::Color AddEditUserPopUp::otherColour() {
    return {31 / 255.0f, 72 / 255.0f, 148 / 255.0f, 1};
}

// Content offset that brings the current child into view, for n children with the current one at
// list index a. Rows are inserted at the front, so index a sits at place n - a from the top. Lists
// under four children and the top three places need no scrolling. With n = 6 and a = 1 the place
// is 5, giving 4 * kRowHeight - 25.
float AddEditUserPopUp::scrollY(int n, int a) {
    if (n < 4 || n - a < 4) return 0;
    return static_cast<float>(n - a) * kRowHeight - kRowHeight - 25;
}

void AddEditUserPopUp::awake() {
    // The first live popup keeps the slot; a second one does not replace it.
    if (!Instance->get()) Instance = engine::Ref<AddEditUserPopUp>(this);
    engine::Object* root = object();
    auto ref = [root](const char* path) { return engine::Ref<engine::Object>(root->find(path)); };
    OptionSelection = ref("Panel/List/Viewport/Content");
    btnClose = ref("Panel/Btn_Close");
    btnShare = ref("Panel/Btn_Share");
    Addbtn = ref("Panel/Addbtn");
    HintImage = ref("Panel/HintImage");
    if (engine::Object* content = OptionSelection.get())
        goStudentDetail = engine::Ref<engine::Object>(content->find(kRowTemplateName));
    if (engine::Object* blocker = root->find("Panel/StopToggle"))
        StopToggle = engine::Ref<engine::Image>(blocker->getComponent<engine::Image>());
    // The handler receives the object its button sits on, so it can bounce that same object.
    auto bind = [this](engine::Ref<engine::Object>& o,
                       void (AddEditUserPopUp::*handler)(engine::Object*)) {
        engine::Object* target = o.get();
        bindClick(buttonOf(target), this, [this, target, handler] { (this->*handler)(target); });
    };
    bind(Addbtn, &AddEditUserPopUp::OnAddBtnClick);
    bind(btnClose, &AddEditUserPopUp::OnClosebtnClick);
    bind(btnShare, &AddEditUserPopUp::onShareClick);
    bindClick(buttonOf(HintImage.get()), this, [this] { DestroyHelp(); });

    bindMethod(kAddUser, [] { (void)panelsteps::open("AddUserDetails"); });
    // Hands the row picked in OnEditClicked() to the opened popup. selectChild is emptied even
    // when no popup opened, so a later step cannot pick up an old row.
    bindMethod(kEditChild, [this] {
        engine::Object* popup = panelsteps::open("EditUserDetails");
        if (popup)
            if (auto* edit = popup->getComponent<EditUserDetails>())
                edit->currentSelectObject = selectChild;
        selectChild = {};
    });
    bindMethod(kDeleteChild, [this] {
        engine::Object* popup = panelsteps::open("DeleteUserFromGame");
        if (popup)
            if (auto* del = popup->getComponent<DeleteUserDataPopup>())
                del->ObjToDelete = selectChild;
        selectChild = {};
    });
    bindMethod(kOnClose, [] { backStep(true); });
    bindMethod(kOnShare, [] { panelsteps::share("General", panelsteps::kShareSettingScreen); });
}

// The subscription follows the enabled state: joined here under this owner and left in
// onDisable(), so a disabled popup gets no change events.
void AddEditUserPopUp::onEnable() {
    MultiUserController::onCurrentChildChange->join([this] { onCurrentChildChange(); }, this);
}

void AddEditUserPopUp::onDisable() {
    MultiUserController::onCurrentChildChange->leaveAll(this);
}

void AddEditUserPopUp::onDestroy() {
    // Clears the shared slot only if this popup holds it, so destroying a second popup leaves the
    // registered one in place.
    if (Instance->get() == this) Instance = engine::Ref<AddEditUserPopUp>();
    for (auto* button : object()->getComponentsInChildren<engine::Button>(true))
        button->onClick.leaveAll(this);
    for (auto* toggle : object()->getComponentsInChildren<engine::Toggle>(true))
        toggle->onValueChanged.leaveAll(this);
}

// With raycastTarget on, the StopToggle image catches pointer input in front of the list.
void AddEditUserPopUp::blockInput(bool on) {
    if (engine::Image* blocker = StopToggle.get()) blocker->raycastTarget = on;
}

void AddEditUserPopUp::start() {
    // Held false while rows are built, so OnBoolChange() ignores any toggle event raised
    // meanwhile.
    isChildChange = false;
    blockInput(true);
    MultiUserController* profiles = MultiUserController::Instance();
    // Set before the rows are made: DisplayStudentData() then finds the active child already
    // current and only highlights its row, with no old row to switch off.
    CurrentChildName = profiles->CurrentActiveChildName;
    lstStudentName = profiles->LoadCreatedUserDataFromAddUser();
    TotalChildUserCount = static_cast<int>(lstStudentName.size());
    if (engine::Object* hint = HintImage.get()) {
        auto* prefs = engine().service<engine::Preferences>();
        // The hint shows while the stored flag is 0 or absent, and also when there is no
        // preferences service.
        hint->setActive(!prefs || prefs->getInt("IsFirstTimeUserAdd", 0) == 0);
    }
    for (const std::string& name : lstStudentName) DisplayStudentData(name);
    // Needs lstStudentName and TotalChildUserCount filled in above; the Add button's visibility
    // depends on the count as well.
    SetScrollPosition();
    DoAddbtnVisible();
    isChildChange = true;
    blockInput(false);
    // Comes after the rows exist, since the navigation links are made from the rows found in the
    // list.
    if (KeyboardNavigationController::isKeyBoardNavigation.get())
        AddSelectableInListForNavigation();
}

// Finds a child's row by object name, passing over the template and rows already destroyed.
// Returns null if the child has no row, which onCurrentChildChange() takes as the sign to build
// one.
engine::Object* AddEditUserPopUp::rowOf(const std::string& name) const {
    engine::Object* content = OptionSelection.get();
    if (!content) return nullptr;
    for (engine::Object* row : content->children())
        if (!row->isDestroyed() && row != goStudentDetail.get() && row->name() == name) return row;
    return nullptr;
}

engine::Toggle* AddEditUserPopUp::toggleOf(engine::Object* row) const {
    engine::Object* t = row ? row->find("Toggle") : nullptr;
    return t ? t->getComponent<engine::Toggle>() : nullptr;
}

// Builds and wires one row. The template in the list must exist, but the row itself is
// instantiated from the prefab path. On a failed instantiation the child is logged and left
// without a row.
void AddEditUserPopUp::DisplayStudentData(const std::string& name) {
    engine::Object* content = OptionSelection.get();
    engine::Object* rowTemplate = goStudentDetail.get();
    if (!content || !rowTemplate) return;
    auto made = engine().templates().instantiate("Prefabs/Parents/StudentDetail", content);
    if (!made) {
        engine::Log::error("AddEditUser: " + made.error().message);
        return;
    }
    engine::Object* row = *made;
    row->setName(name);
    // Puts the newest row on top, so the display order is the reverse of lstStudentName; scrollY()
    // counts on this.
    row->setAsFirstSibling();
    row->transform().localScale = {1, 1, 1};
    row->transform().anchoredPosition = {0, 0};
    if (engine::Object* label = row->find("Text"))
        if (auto* text = label->getComponent<engine::Text>()) {
            text->text = name;
            text->color = otherColour();
        }
    if (engine::Toggle* toggle = toggleOf(row))
        toggle->onValueChanged.join([this, toggle](bool) { OnBoolChange(toggle); }, this);
    if (engine::Object* edit = row->find("btn_EditStudentName"))
        bindClick(buttonOf(edit), this, [this, row] { OnEditClicked(row); });
    if (engine::Object* del = row->find("btn_DeleteStudent"))
        bindClick(buttonOf(del), this, [this, row] { OnDeleteClicked(row); });
    row->setActive(true);
    // If a child arrives already active while another is highlighted, the highlight moves: the old
    // row goes off first, then CurrentChildName changes, because the old name is needed to find
    // that row.
    if (name == MultiUserController::Instance()->CurrentActiveChildName) {
        if (name != CurrentChildName) {
            if (engine::Object* old = rowOf(CurrentChildName)) ToggleOffTextColor(old);
            CurrentChildName = name;
        }
        ToggleOnTextColor(row);
    }
}

void AddEditUserPopUp::ToggleOnTextColor(engine::Object* row) {
    // Set without notifying, so marking a row from code does not come back through OnBoolChange()
    // as if it were a tap.
    if (engine::Toggle* toggle = toggleOf(row)) toggle->setIsOnWithoutNotify(true);
    if (engine::Object* label = row->find("Text"))
        if (auto* text = label->getComponent<engine::Text>()) text->color = currentColour();
}

void AddEditUserPopUp::ToggleOffTextColor(engine::Object* row) {
    if (engine::Toggle* toggle = toggleOf(row)) toggle->setIsOnWithoutNotify(false);
    if (engine::Object* label = row->find("Text"))
        if (auto* text = label->getComponent<engine::Text>()) text->color = otherColour();
}

// Answers a profile change from either side. If the change began with a tap here, OnBoolChange()
// has set isChildChange to false and already moved the highlight, so the refresh is skipped and
// only the lock is released. Otherwise the names are reloaded, missing rows added and the
// highlight moved. No rows are removed in this pass.
void AddEditUserPopUp::onCurrentChildChange() {
    blockInput(true);
    if (isChildChange) {
        isChildChange = false;
        MultiUserController* profiles = MultiUserController::Instance();
        lstStudentName = profiles->LoadCreatedUserDataFromAddUser();
        TotalChildUserCount = static_cast<int>(lstStudentName.size());
        for (const std::string& name : lstStudentName) {
            engine::Object* row = rowOf(name);
            if (!row) {
                DisplayStudentData(name);
                // DisplayStudentData() has already highlighted the new row if its child is the
                // active one.
                continue;
            }
            if (name == profiles->CurrentActiveChildName && name != CurrentChildName) {
                if (engine::Object* old = rowOf(CurrentChildName)) ToggleOffTextColor(old);
                CurrentChildName = name;
                ToggleOnTextColor(row);
            }
        }
        SetScrollPosition();
        DoAddbtnVisible();
    }
    blockInput(false);
    isChildChange = true;
}

void AddEditUserPopUp::SetScrollPosition() {
    const std::string& current = MultiUserController::Instance()->CurrentActiveChildName;
    const auto at = std::find(lstStudentName.begin(), lstStudentName.end(), current);
    // When the active name is not in the list, a equals the list size, so n - a is 0 and scrollY()
    // returns the top position.
    const int a = static_cast<int>(at - lstStudentName.begin());
    if (engine::Object* content = OptionSelection.get())
        content->transform().anchoredPosition = {0, scrollY(TotalChildUserCount, a)};
}

void AddEditUserPopUp::DoAddbtnVisible() {
    // The Add button disappears once kMaxChildren is reached and returns when the count drops
    // below it.
    if (engine::Object* add = Addbtn.get()) add->setActive(TotalChildUserCount < kMaxChildren);
}

// ---- controls ----

void AddEditUserPopUp::OnAddBtnClick(engine::Object* button) {
    if (!gateOpen()) return;
    click();
    closeGate();
    bounce(button);
    DestroyHelp();
    // On the first Add press only, the "Txt-ADD" label of the screen handed in is hidden and the
    // press is stored. If storing fails, the adding still goes on.
    if (auto* prefs = engine().service<engine::Preferences>();
        prefs && prefs->getInt("DoesAddBtnClickedOnce", 0) == 0) {
        if (engine::Object* handed = AddChildSettingScreen.get())
            if (engine::Object* label = handed->find("Txt-ADD")) label->setActive(false);
        if (!prefs->setInt("DoesAddBtnClickedOnce", 1))
            engine::Log::error("AddEditUser: the first Add was not stored");
    }
    // The handed-in screen serves a single press, so the reference is dropped whether or not the
    // label was touched.
    AddChildSettingScreen = {};
    invoke(kAddUser, 0.4);
}

void AddEditUserPopUp::OnEditClicked(engine::Object* row) {
    if (!gateOpen() || !row) return;
    closeGate();
    click();
    bounce(row->find("btn_EditStudentName"));
    // Kept until the delayed step reads it; the gate is already closed by now, which holds off a
    // second row's tap from replacing it.
    selectChild = engine::Ref<engine::Object>(row);
    invoke(kEditChild, 0.3);
}

void AddEditUserPopUp::OnDeleteClicked(engine::Object* row) {
    // The last child cannot go: nothing at all happens then.
    if (!gateOpen() || !row || MultiUserController::Instance()->CheckUsersCount() < 2) return;
    // Closed only after the child count check, so a refused delete makes no sound and leaves the
    // other buttons usable.
    closeGate();
    click();
    bounce(row->find("btn_DeleteStudent"));
    selectChild = engine::Ref<engine::Object>(row);
    invoke(kDeleteChild, 0.3);
}

void AddEditUserPopUp::OnClosebtnClick(engine::Object* button) {
    if (!gateOpen()) return;
    closeGate();
    click();
    bounce(button);
    invoke(kOnClose, 0.4);
}

void AddEditUserPopUp::onShareClick(engine::Object* button) {
    if (!gateOpen()) return;
    closeGate();
    click();
    bounce(button);
    invoke(kOnShare, 0.5);
}

void AddEditUserPopUp::DestroyHelp() {
    if (engine::Object* hint = HintImage.get()) hint->setActive(false);
}

// Handles a tap on a row's toggle. With A current, tapping B switches A's row off, makes B the
// current name, highlights it and asks MultiUserController to switch. Tapping A itself turns its
// toggle off, which is undone so that one child stays selected.
void AddEditUserPopUp::OnBoolChange(engine::Toggle* toggle) {
    if (!isChildChange || !toggle) return;
    click();
    engine::Object* row = toggle->object()->parent();
    if (!row) return;
    const std::string childName = row->name();
    // Takes the lock before anything changes, so the profile event that follows is recognised as
    // coming from this tap.
    isChildChange = false;
    blockInput(true);
    if (toggle->isOn()) {
        if (childName != CurrentChildName) {
            if (engine::Object* old = rowOf(CurrentChildName)) ToggleOffTextColor(old);
            CurrentChildName = childName;
        }
        ToggleOnTextColor(row);
        // After a successful switch the method returns with the lock still held;
        // onCurrentChildChange() releases it. A failed switch releases it here instead.
        if (!MultiUserController::Instance()->SetCurrentActiveChild(childName, true, false)) {
            engine::Log::error("AddEditUser: the child was not made current");
            blockInput(false);
            isChildChange = true;
        }
        return;
    }
    // Switching off the current row is reversed; for another row there is nothing to do but
    // release the lock.
    if (childName == CurrentChildName) ToggleOnTextColor(row);
    blockInput(false);
    isChildChange = true;
}

// The list's keyboard entries and their neighbours: Add, Share and Close, then every row's
// toggle, edit and delete buttons from the top, each row scrolling the list when selected.
void AddEditUserPopUp::AddSelectableInListForNavigation() {
    auto* nav = object()->getComponent<ExplicitKeyboardNavigation>();
    engine::Object* content = OptionSelection.get();
    if (!nav || !content) return;
    // Emptied first because the method is run again after changes; otherwise entries would pile
    // up.
    nav->lstOfExplicitSelectables.clear();
    auto selectableOf = [](engine::Object* o) {
        return o ? o->getComponent<engine::Selectable>() : nullptr;
    };
    auto add = [&](engine::Object* o) {
        engine::Selectable* s = selectableOf(o);
        if (!s) return;
        // A toggle is framed by its "Background" child where it has one; other controls are framed
        // by their own object.
        engine::Object* frame =
            o->name() == "Toggle" && o->find("Background") ? o->find("Background") : o;
        nav->lstOfExplicitSelectables.push_back(
            {engine::Ref<engine::Selectable>(s), engine::Ref<engine::Object>(frame), false});
    };
    engine::Selectable* addButton = selectableOf(Addbtn.get());
    engine::Selectable* share = selectableOf(btnShare.get());
    engine::Selectable* close = selectableOf(btnClose.get());
    add(Addbtn.get());
    add(btnShare.get());
    add(btnClose.get());
    // The three controls of one row; any of them may be null if the row lacks it.
    struct Row {
        engine::Selectable *toggle, *edit, *del;
    };
    std::vector<Row> rows;
    std::vector<engine::Object*> shown;
    for (engine::Object* row : content->children())
        if (row->name() != kRowTemplateName && !row->isDestroyed()) shown.push_back(row);
    // The ScrollRect is looked for two levels above the content, on "List" in the path
    // Panel/List/Viewport/Content.
    engine::ScrollRect* scroll =
        content->parent() && content->parent()->parent()
            ? content->parent()->parent()->getComponent<engine::ScrollRect>()
            : nullptr;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        Row r{selectableOf(shown[i]->find("Toggle")),
              selectableOf(shown[i]->find("btn_EditStudentName")),
              selectableOf(shown[i]->find("btn_DeleteStudent"))};
        for (engine::Selectable* s : {r.toggle, r.edit, r.del}) {
            if (!s) continue;
            auto* follow = s->object()->getComponent<SelectScrollObject>();
            // Added only when missing, so a rebuild updates the existing component rather than
            // stacking a second one.
            if (!follow) follow = s->object()->addComponent<SelectScrollObject>();
            follow->itemScrollbar = engine::Ref<engine::ScrollRect>(scroll);
            follow->ScrollContent = engine::Ref<engine::Object>(content);
            // Rows count from 1 at the top. Both numbers depend on the whole list, so every row is
            // rewritten when one comes or goes.
            follow->Row_ID = static_cast<float>(i + 1);
            follow->TotalNoOFRow = static_cast<float>(shown.size());
            add(s->object());
        }
        rows.push_back(r);
    }
    // Replaces all four neighbours of a control. A missing control is skipped, and a null
    // neighbour leaves that direction empty.
    auto link = [](engine::Selectable* s, engine::Selectable* up, engine::Selectable* down,
                   engine::Selectable* left, engine::Selectable* right) {
        if (!s) return;
        s->navigation.mode = engine::Navigation::Mode::Explicit;
        s->navigation.selectOnUp = engine::Ref<engine::Selectable>(up);
        s->navigation.selectOnDown = engine::Ref<engine::Selectable>(down);
        s->navigation.selectOnLeft = engine::Ref<engine::Selectable>(left);
        s->navigation.selectOnRight = engine::Ref<engine::Selectable>(right);
    };
    const std::size_t n = rows.size();
    // Up and down stay in the same column, left and right run along the row and on into the next.
    // With two rows, the first toggle goes up to Close and down to the second toggle; the first
    // delete goes right to the second toggle, and the second delete goes right to Share.
    for (std::size_t i = 0; i < n; ++i) {
        const Row& r = rows[i];
        const Row* above = i > 0 ? &rows[i - 1] : nullptr;
        const Row* below = i + 1 < n ? &rows[i + 1] : nullptr;
        link(r.toggle, above ? above->toggle : close, below ? below->toggle : share,
             above ? above->del : addButton, r.edit);
        link(r.edit, above ? above->edit : addButton, below ? below->edit : share, r.toggle, r.del);
        link(r.del, above ? above->del : addButton, below ? below->del : share, r.edit,
             below ? below->toggle : share);
    }
    // Null when there are no rows: Close and Add then have no way down, and Share points up and
    // left to itself.
    engine::Selectable* firstToggle = n ? rows.front().toggle : nullptr;
    link(close, close, firstToggle, share, addButton);
    link(share, n ? rows.back().toggle : share, share, n ? rows.back().del : share, addButton);
    link(addButton, addButton, firstToggle, close, firstToggle);
    nav->lstOfDefaultSelectables = nav->lstOfExplicitSelectables;
    // Set last, once the entries, their links and the default copy are complete.
    nav->IsListLoaded = true;
}

// Rebuilds everything instead of taking out one entry, because the neighbours' links and the row
// numbers change too. Rows already marked destroyed are left out.
void AddEditUserPopUp::RemoveFromSelectableList() {
    AddSelectableInListForNavigation();
}
