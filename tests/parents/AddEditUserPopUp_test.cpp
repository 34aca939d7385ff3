/*
 * Drives the parents' child list and its add, rename and delete popups in a running app, by taps
 * and by keys, and compares the rows, the menu's chooser and the stored profiles after each step.
 * ProfilesRun boots the app with a first child, adds further names and goes to the settings tab; a
 * test then calls openList() before it touches a row. Popups and notices need time, so taps are
 * followed by run() with a number of seconds, and top() tells which screen ended up in front. The
 * last test boots for the keyboard on its own.
 */
#include "parents/AddEditUserPopUp.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/localization/LocalizationExtention.h"
#include "parents/ChildNamePopup.h"
#include "shell/MainScreenUserPopup.h"
#include "tests/parents/PanelRun.h"

using paneltest::PanelRun;
using Tab = Setting_Panel_New::ScreenList;

namespace {

// Shared start of the tests: an app on the settings tab whose current child is `first`, with the
// names in `more` added after it. Those are added with false, which leaves `first` current, so
// {"Ann", "Ben"} gives three children with the oldest one active.
struct ProfilesRun : PanelRun {
    std::string first;
    ProfilesRun(const std::vector<std::string>& more = {}) {
        // The preference has to be in the store before boot(). EXPECT is used because googletest's
        // ASSERT macros return from the function, which a constructor does not allow.
        EXPECT_TRUE(store.prefs->setInt("IsFirstTimeUserAdd", 1));
        boot();
        first = profiles()->CurrentActiveChildName;
        for (const std::string& name : more) EXPECT_TRUE(profiles()->OnAddNewUser(name, false));
        open(Tab::Settings);
        run(1);
    }
    // An ASSERT in a helper only leaves the helper: when the list is not on top the test is marked
    // failed but still runs on.
    void openList() {
        tap("btn_AddChild");
        run(0.9);
        ASSERT_EQ(top(), "AddEditUser");
    }
    AddEditUserPopUp* list() { return AddEditUserPopUp::Instance->get(); }
    // Names of the rows on display, in child order. Inactive children and those already destroyed
    // but still attached are passed over, so a deleted child's row does not count.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (engine::Object* r : list()->OptionSelection->children())
            if (r->activeSelf() && !r->isDestroyed()) out.push_back(r->name());
        return out;
    }
    // Reads the names held by the menu's popup, not by the list, to show that both follow the same
    // change.
    std::vector<std::string> chooser() {
        auto* popup = named("UserNamePopup")->getComponent<MainScreenUserPopup>();
        return popup->userName;
    }
    // The row is used unchecked, so the name must have one.
    engine::Color labelColour(const std::string& name) {
        return list()->rowOf(name)->find("Text")->getComponent<engine::Text>()->color;
    }
    // Replaces the whole text of the popup's field, then lets one frame pass before the caller
    // goes on.
    void typeName(const std::string& popup, const std::string& text) {
        at(popup + "/Panel/InputField")->getComponent<engine::InputField>()->setText(text);
        frame();
    }
};

// Colours match when red, green and blue each differ by less than 0.001; alpha is not compared.
bool same(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-3 && std::abs(a.g - b.g) < 1e-3 && std::abs(a.b - b.b) < 1e-3;
}

}  // namespace

TEST(ChildProfiles, TheListShowsTheNewestFirstAndMarksTheCurrentChild) {
    ProfilesRun m({"Ann", "Ben"});
    m.openList();
    EXPECT_EQ(m.rows(), (std::vector<std::string>{"Ben", "Ann", m.first}));
    EXPECT_TRUE(same(m.labelColour(m.first), AddEditUserPopUp::currentColour()));
    EXPECT_TRUE(same(m.labelColour("Ann"), AddEditUserPopUp::otherColour()));
    // Another child's toggle makes it current and recolours both rows.
    m.tap(m.list()->rowOf("Ann")->find("Toggle"));
    EXPECT_EQ(m.profiles()->CurrentActiveChildName, "Ann");
    EXPECT_TRUE(same(m.labelColour("Ann"), AddEditUserPopUp::currentColour()));
    EXPECT_TRUE(same(m.labelColour(m.first), AddEditUserPopUp::otherColour()));
    // The current child's toggle cannot be turned off (the menu's change cover goes 0.5 s
    // after a switch).
    m.run(0.6);
    m.tap(m.list()->rowOf("Ann")->find("Toggle"));
    EXPECT_TRUE(m.list()->rowOf("Ann")->find("Toggle")->getComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(m.profiles()->CurrentActiveChildName, "Ann");
    EXPECT_EQ(m.rows().size(), 3u);
}

// For five children the offset falls by 80 from index 0 to index 1 (295 to 215), yet index 2 gives
// 0 and not 135. With three children it is 0 at both ends. The comparison is exact, so a rounding
// change in scrollY shows up here.
TEST(ChildProfiles, TheListScrollsToTheCurrentRow) {
    struct Case {
        int n, a;
        float y;
    };
    for (Case c : {Case{5, 0, 295}, Case{5, 1, 215}, Case{5, 2, 0}, Case{3, 0, 0}, Case{3, 2, 0}})
        EXPECT_EQ(AddEditUserPopUp::scrollY(c.n, c.a), c.y) << c.n << " children, current " << c.a;
}

// The 18 names and the first child make 19. The list stays open while the count goes to 20 and
// back to 19, so the button has to follow the profiles at once, without the popup being opened
// again or a frame being run.
TEST(ChildProfiles, AddIsShownWhileThereAreFewerThanTwenty) {
    std::vector<std::string> names;
    for (int i = 0; i < 18; ++i) names.push_back("Kid" + std::to_string(i));
    ProfilesRun m(names);
    m.openList();
    EXPECT_TRUE(m.list()->Addbtn->activeSelf()) << "19 children";
    ASSERT_TRUE(m.profiles()->OnAddNewUser("Last", true));
    EXPECT_FALSE(m.list()->Addbtn->activeSelf()) << "20 children";
    ASSERT_TRUE(m.profiles()->OnDeleteXml("Kid3"));
    EXPECT_TRUE(m.list()->Addbtn->activeSelf());
}

// The add popup: trimmed names go in; a refused one shows the notice of its kind and the popup
// stays; the menu's chooser shows every added child.
TEST(ChildProfiles, AddedNamesAreTrimmedAndRefusalsSayWhy) {
    struct Case {
        const char* typed;
        const char* added;     // the child's name, or none when refused
        const char* noticeId;  // the notice shown when refused
    };
    // The cases share one app, so their order matters: "ann" is refused only because " Ann " went
    // in before it, which also shows that letter case does not make a name new. The long name has
    // 25 letters.
    const Case cases[] = {
        {" Ann ", "Ann", nullptr},
        {"ann", nullptr, "txtNameAlreadyUsed"},
        {"userdata", nullptr, "txtNameReserved"},
        {"Abcdefghijklmnopqrstuvwxy", nullptr, "txtNameTooLong"},
    };
    ProfilesRun m;
    m.openList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from the list, so the previous one must have left it on top: an
        // accepted name closes the popup itself, a refused one is closed at the end of the loop.
        m.tap("AddEditUser/Panel/Addbtn");
        m.run(0.9);
        ASSERT_EQ(m.top(), "AddUserDetails");
        m.typeName("AddUserDetails", c.typed);
        m.tap("AddUserDetails/Panel/Btn_Add");
        EXPECT_EQ(m.pref("IsFirstTimeUserAdd"), 1);
        if (c.added) {
            // The new child is current, leads the list and leads the chooser right after the tap;
            // the wait that follows is only for the popup to go.
            EXPECT_EQ(m.profiles()->CurrentActiveChildName, c.added);
            EXPECT_EQ(m.rows().front(), c.added);
            EXPECT_EQ(m.chooser().front(), c.added) << "the menu's chooser, current first";
            m.run(0.9);
            EXPECT_EQ(m.top(), "AddEditUser");
            continue;
        }
        engine::Object* notice = m.at("AddUserDetails/Panel/AlreadyAddText");
        EXPECT_TRUE(notice->activeSelf());
        EXPECT_EQ(notice->getComponent<engine::Text>()->text,
                  LocalizationExtention::GetTextFromID(c.noticeId));
        // After 1.1 s the notice is gone and the field is empty, so the refused text does not have
        // to be erased by hand.
        m.run(1.1);
        EXPECT_FALSE(notice->activeSelf());
        EXPECT_EQ(
            m.at("AddUserDetails/Panel/InputField")->getComponent<engine::InputField>()->text(),
            "");
        EXPECT_EQ(m.top(), "AddUserDetails");
        // Two children: the first one and Ann. No refused name was stored.
        EXPECT_EQ(m.profiles()->CheckUsersCount(), 2);
        m.tap("AddUserDetails/Panel/Btn_Close");
        m.run(0.9);
    }
}

// MyValidate hands back an accepted character unchanged and 0 for a refused one. Being a letter is
// not enough: 'é' is refused while 'a' and 'Z' pass.
TEST(ChildProfiles, TheNameFieldTakesOnlyLettersDigitsAndSpaces) {
    for (char32_t c : {U'a', U'Z', U'7', U' '}) EXPECT_EQ(ChildNamePopup::MyValidate(c), c);
    for (char32_t c : {U'é', U'-', U'_', U'/', U'.'}) EXPECT_EQ(ChildNamePopup::MyValidate(c), 0u);
}

// Renaming: the row takes the new name for the rename and gets its old one back when refused;
// the list never grows a second row for it; the chooser follows.
TEST(ChildProfiles, RenamingKeepsOneRowAndAnUntouchedFieldChangesNothing) {
    ProfilesRun m({"Ann"});
    m.openList();
    // Opens the rename popup from the row, types unless `typed` is empty, and saves. It needs the
    // list on top, so a caller whose name was refused must close the popup before the next call.
    auto rename = [&](const std::string& typed) {
        m.tap(m.list()->rowOf("Ann") ? m.list()->rowOf("Ann")->find("btn_EditStudentName")
                                     : m.list()->rowOf("Anna")->find("btn_EditStudentName"));
        m.run(0.8);
        ASSERT_EQ(m.top(), "EditUserDetails");
        if (!typed.empty()) m.typeName("EditUserDetails", typed);
        m.tap("EditUserDetails/Panel/Btn_Save");
    };
    // Differs from the child's own name in case only and is refused like a name in use; the row
    // must still be found as "Ann".
    rename("ANN");
    EXPECT_TRUE(m.at("EditUserDetails/Panel/AlreadyAddText")->activeSelf()) << "the same name";
    EXPECT_NE(m.list()->rowOf("Ann"), nullptr);
    m.run(1.1);
    m.tap("EditUserDetails/Panel/Btn_Close");
    m.run(0.9);
    rename("");  // untouched: closes quietly
    m.run(0.5);
    EXPECT_EQ(m.top(), "AddEditUser");
    rename("Anna");
    m.run(0.5);
    EXPECT_EQ(m.top(), "AddEditUser");
    // Anna stands where Ann stood, ahead of the first child: a rename does not change the order of
    // the rows.
    EXPECT_EQ(m.rows(), (std::vector<std::string>{"Anna", m.first}));
    const auto chooser = m.chooser();
    EXPECT_NE(std::find(chooser.begin(), chooser.end(), "Anna"), chooser.end());
}

// Deleting: the row goes with the child, only through Yes with the gate open; the last child
// cannot be deleted at all.
TEST(ChildProfiles, DeleteTakesTheRowOnlyWhenTheChildIsGone) {
    ProfilesRun m({"Ann"});
    m.openList();
    m.tap(m.list()->rowOf("Ann")->find("btn_DeleteStudent"));
    // 0.35 s is enough for the question to be on top but too short for the gate. The Yes tap here
    // does nothing; the one after a further 0.5 s deletes.
    m.run(0.35);
    ASSERT_EQ(m.top(), "DeleteUserFromGame");
    EXPECT_NE(
        m.at("DeleteUserFromGame/Panel/txtMessage")->getComponent<engine::Text>()->text.find("Ann"),
        std::string::npos);
    // The Delete tap's gate is still closed: Yes deletes nothing.
    m.tap("DeleteUserFromGame/Panel/Btn_Yes");
    EXPECT_EQ(m.profiles()->CheckUsersCount(), 2);
    m.run(0.5);
    m.tap("DeleteUserFromGame/Panel/Btn_Yes");
    EXPECT_EQ(m.profiles()->CheckUsersCount(), 1);
    EXPECT_EQ(m.rows(), (std::vector<std::string>{m.first}));
    EXPECT_EQ(m.top(), "AddEditUser");
    EXPECT_EQ(m.chooser(), (std::vector<std::string>{m.first}));
    // One child left: Delete does nothing at all.
    m.run(0.6);
    // Forgets the earlier clicks so that the count below covers this one tap. The 0.6 s before it
    // keep the tap from coming right behind the Yes tap, so that the silence comes from the rule
    // on the last child.
    m.clearSounds();
    m.tap(m.list()->rowOf(m.first)->find("btn_DeleteStudent"));
    m.run(0.5);
    EXPECT_EQ(m.top(), "AddEditUser");
    EXPECT_EQ(m.starts("ButtonClick"), 0);
}

// On keyboard devices the list's controls have their explicit neighbours: rows top to bottom,
// Add, Share and Close around them.
TEST(ChildProfiles, OnKeyboardDevicesTheRowsAreLinkedToTheirNeighbours) {
    ProfilesRun m({"Ann"});
    // Set before the list opens, so that the popup is built with keyboard navigation already on.
    KeyboardNavigationController::isKeyBoardNavigation = true;
    m.openList();
    // An empty row name stands for a control on the panel itself, such as Add; otherwise the part
    // is looked up inside that child's row.
    auto sel = [&](const std::string& row, const char* part) {
        engine::Object* o = row.empty() ? m.at(std::string("AddEditUser/Panel/") + part)
                                        : m.list()->rowOf(row)->find(part);
        return o->getComponent<engine::Selectable>();
    };
    struct Case {
        std::string row;
        const char* part;
        engine::Selectable *up, *down, *left, *right;
    };
    engine::Selectable* add = sel("", "Addbtn");
    engine::Selectable* share = sel("", "Btn_Share");
    engine::Selectable* close = sel("", "Btn_Close");
    // Ann is the newest, so the top row.
    const Case cases[] = {
        {"Ann", "Toggle", close, sel(m.first, "Toggle"), add, sel("Ann", "btn_EditStudentName")},
        {"Ann", "btn_DeleteStudent", add, sel(m.first, "btn_DeleteStudent"),
         sel("Ann", "btn_EditStudentName"), sel(m.first, "Toggle")},
        {m.first, "Toggle", sel("Ann", "Toggle"), share, sel("Ann", "btn_DeleteStudent"),
         sel(m.first, "btn_EditStudentName")},
        {m.first, "btn_DeleteStudent", sel("Ann", "btn_DeleteStudent"), share,
         sel(m.first, "btn_EditStudentName"), share},
        {"", "Addbtn", add, sel("Ann", "Toggle"), close, sel("Ann", "Toggle")},
        {"", "Btn_Share", sel(m.first, "Toggle"), share, sel(m.first, "btn_DeleteStudent"), add},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row + "/" + c.part);
        const engine::Navigation& nav = sel(c.row, c.part)->navigation;
        EXPECT_EQ(nav.selectOnUp.get(), c.up);
        EXPECT_EQ(nav.selectOnDown.get(), c.down);
        EXPECT_EQ(nav.selectOnLeft.get(), c.left);
        EXPECT_EQ(nav.selectOnRight.get(), c.right);
    }
}

// On a keyboard device the profile popups are answered by keys alone: the name popups take the
// focus on the name (Return starts typing, Down leads to the button), the delete question on No.
TEST(ChildProfiles, ThePopupsOfTheListAreAnsweredByKeys) {
    using engine::KeyCode;
    struct Case {
        const char* label;
        const char* opener;  // "Addbtn", or a part of Ann's row
        const char* popup;
        const char* focus;
        const char* typed;  // after Return on the name, or none
        std::vector<KeyCode> keys;
        std::vector<std::string> rows;  // newest first; "*" is the first child
    };
    // Typed text is added behind the name already in the field, so "a" turns Ann into "Anna". In
    // the delete question the focus starts on No: Return alone keeps the child, and Left then
    // Return reaches Yes.
    const Case cases[] = {
        {"add",
         "Addbtn",
         "AddUserDetails",
         "InputField",
         "Zoe",
         {KeyCode::DownArrow, KeyCode::Return},
         {"Zoe", "Ann", "*"}},
        {"rename",
         "btn_EditStudentName",
         "EditUserDetails",
         "InputField",
         "a",
         {KeyCode::DownArrow, KeyCode::Return},
         {"Anna", "*"}},
        {"keep",
         "btn_DeleteStudent",
         "DeleteUserFromGame",
         "Btn_No",
         nullptr,
         {KeyCode::Return},
         {"Ann", "*"}},
        {"delete",
         "btn_DeleteStudent",
         "DeleteUserFromGame",
         "Btn_No",
         nullptr,
         {KeyCode::LeftArrow, KeyCode::Return},
         {"*"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new app for each case, since the cases change the profiles. PanelRun is used directly
        // because ProfilesRun boots without the keyboard.
        PanelRun m;
        ASSERT_TRUE(m.store.prefs->setInt("IsFirstTimeUserAdd", 1));
        m.bootKeyboard();
        const std::string first = m.profiles()->CurrentActiveChildName;
        ASSERT_TRUE(m.profiles()->OnAddNewUser("Ann", false));
        m.open(Tab::Settings);
        m.run(1.5);
        m.tap("btn_AddChild");
        m.run(0.9);
        ASSERT_EQ(m.top(), "AddEditUser");
        AddEditUserPopUp* list = AddEditUserPopUp::Instance->get();
        m.tap(std::string(c.opener) == "Addbtn" ? m.at("AddEditUser/Panel/Addbtn")
                                                : list->rowOf("Ann")->find(c.opener));
        m.run(1.2);
        ASSERT_EQ(m.top(), c.popup);
        engine::EventSystem* events = engine::EventSystem::current(m.e);
        // Stops here when nothing has the focus, since the next line reads the name through this
        // pointer.
        ASSERT_NE(events->currentSelectedGameObject(), nullptr);
        EXPECT_EQ(events->currentSelectedGameObject()->name(), c.focus);
        if (c.typed) {
            m.key(KeyCode::Return);
            engine::Input::install(m.e).typeText(c.typed);
            m.run(0.2);
        }
        // The pause after each key lets the focus or the popup settle before the next key is sent.
        for (KeyCode k : c.keys) {
            m.key(k);
            m.run(0.6);
        }
        m.run(1);
        EXPECT_EQ(m.top(), "AddEditUser");
        // The first child's name comes from the app, so it is replaced by "*" to match the table.
        std::vector<std::string> rows;
        for (engine::Object* r : list->OptionSelection->children())
            if (r->activeSelf() && !r->isDestroyed())
                rows.push_back(r->name() == first ? "*" : r->name());
        EXPECT_EQ(rows, c.rows);
    }
}
