#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/services/FakeReachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/profiles/MultiUserController.h"
#include "shell/MainScreenNavigation.h"
#include "shell/MainScreenUserPopup.h"
#include "shell/ParentSectionScript.h"
#include "tests/shell/MenuRun.h"

using engine::KeyCode;
using menutest::MenuRun;

namespace {

constexpr const char* kChooser = "UICanvas/MainScreen/UserNamePopup";
constexpr const char* kMenu = "UICanvas/MainScreen/";

// The shipped main menu with two children ("Mia" added after the first) and the chooser shown,
// on a keyboard device or not.
struct ChooserRun : MenuRun {
    std::string first;

    explicit ChooserRun(bool keyboard) {
        if (keyboard)
            store.device->features.insert(KeyboardNavigationController::kKeyboardDeviceFeature);
        EXPECT_TRUE(store.prefs->setInt("IsFirstTimeUserAdd", 1));
        // A third launch: no first-run help pages over the menu.
        EXPECT_TRUE(store.prefs->setInt("CurrentLaunchCountForInitalHelp", 2));
        boot();
        MultiUserController* profiles = MultiUserController::Instance();
        first = profiles->CurrentActiveChildName;
        EXPECT_TRUE(profiles->OnAddNewUser("Mia", false));
        EXPECT_EQ(profiles->CurrentActiveChildName, first);
        chooser()->LoadUserName();  // as the roster's change does
        run(0.7);  // the menu took its first focus; the gate of the add is open again
        // On a keyboard device the keyboard help comes up first: any key closes it.
        if (top() != "MainScreen") {
            key(KeyCode::Space);
            run(0.7);
        }
        EXPECT_EQ(top(), "MainScreen");
    }

    MainScreenUserPopup* chooser() { return find(kChooser)->getComponent<MainScreenUserPopup>(); }
    engine::Dropdown* dropdown() { return chooser()->DropDownBtn.get(); }
    engine::Object* backdrop() { return find(std::string(kChooser) + "/Img-BlackBG"); }
    engine::Object* item(int i) {
        engine::Object* content =
            find(std::string(kChooser) + "/UserNameLogo/Dropdown List/Viewport/Content");
        if (!content) return nullptr;
        int n = 0;
        for (engine::Object* o : content->children())
            if (o->activeSelf() && !o->isDestroyed() && n++ == i) return o;
        return nullptr;
    }
    void tap(engine::Object* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(engine::EventSystem::ensure(e).tapObject(o));
        frame();  // down
        frame();  // up: the click
    }
    void key(KeyCode k) {
        engine::Input::install(e).key(k);
        frame();
        frame();
    }
    engine::Object* selected() {
        engine::EventSystem* es = engine::EventSystem::current(e);
        return es ? es->currentSelectedGameObject() : nullptr;
    }
    engine::Object* frameParent() {
        engine::Object* f = KeyboardNavigationController::Instance()->HighlightImage.get();
        return f && f->activeSelf() ? f->parent() : nullptr;
    }
    MainScreenNavigation* nav() { return MainScreenNavigation::Instance->get(); }
    engine::Selectable* control(const std::string& path) {
        return find(kMenu + path)->getComponent<engine::Selectable>();
    }
    // The focus on a menu control as the arrows would leave it.
    void focus(const std::string& path) {
        nav()->CheckForHighLightParent(control(path), nav()->lstOfExplicitSelectables, false);
    }
    int listEntries() {
        int n = 0;
        for (const auto& entry : nav()->lstOfExplicitSelectables) n += entry.IsDropDownChild;
        return n;
    }
    // Opened by a tap and settled past the gate's half second.
    void openByTap() {
        tap(dropdown()->object());
        ASSERT_TRUE(chooser()->isListOpen());
        run(0.1);
    }
};

}  // namespace

TEST(MainScreenChooser, ATapOpensTheListOnceWithItsBackdropAndTheCurrentChildFirst) {
    ChooserRun m(false);
    ASSERT_TRUE(m.dropdown()->object()->activeInHierarchy());
    EXPECT_EQ(m.chooser()->userName, (std::vector<std::string>{m.first, "Mia"}));
    m.openByTap();
    m.run(0.2);
    EXPECT_TRUE(m.chooser()->isListOpen()) << "the click was not taken twice";
    EXPECT_TRUE(m.backdrop()->activeSelf());
    ASSERT_NE(m.item(1), nullptr);
    EXPECT_EQ(m.item(1)->name(), "Item 1: Mia");
    // The back key is refused while the list is open.
    m.pressBack();
    EXPECT_EQ(m.find("UICanvas/QuitConformPopup"), nullptr);
}

TEST(MainScreenChooser, EveryWayOfClosingTheListHidesTheBackdrop) {
    struct Case {
        const char* label;
        std::function<void(ChooserRun&)> close;
        bool gate;
    };
    const Case cases[] = {
        {"the current child", [](ChooserRun& m) { m.tap(m.item(0)); }, false},
        {"another child", [](ChooserRun& m) { m.tap(m.item(1)); }, true},
        {"a tap beside the list", [](ChooserRun& m) { m.tap(m.backdrop()); }, false},
        {"the chooser again", [](ChooserRun& m) { m.tap(m.dropdown()->object()); }, false},
        {"the list hidden", [](ChooserRun& m) { m.dropdown()->hide(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ChooserRun m(false);
        m.openByTap();
        c.close(m);
        m.frame();
        EXPECT_FALSE(m.chooser()->isListOpen());
        EXPECT_FALSE(m.backdrop()->activeSelf());
        EXPECT_EQ(m.dropdown()->value(), 0) << "the chooser keeps showing the current child";
        EXPECT_EQ(MultiUserController::Instance()->CurrentActiveChildName, m.first);
        m.run(0.6);
        if (c.gate) {
            EXPECT_EQ(m.top(), "ParentSectionPopUp");
            EXPECT_EQ(m.store.prefs->getString("SelectChildName", ""), "Mia");
            ASSERT_NE(ParentSectionScript::Instance->get(), nullptr);
            EXPECT_TRUE(ParentSectionScript::Instance->get()->isChildChange);
        } else {
            EXPECT_EQ(m.top(), "MainScreen");
            EXPECT_EQ(m.store.prefs->getString("SelectChildName", ""), "");
            // The back key is taken again: it asks to quit.
            m.pressBack();
            m.run(0.5);
            EXPECT_NE(m.find("UICanvas/QuitConformPopup"), nullptr);
        }
    }
}

TEST(MainScreenChooser, WithInputClosedAChoiceIsUndoneAndOpensNothing) {
    ChooserRun m(false);
    InputController::Instance()->DisableInputForDelay(1);
    m.dropdown()->setValue(1);
    EXPECT_EQ(m.dropdown()->value(), 0);
    m.run(0.5);
    EXPECT_EQ(m.top(), "MainScreen");
    EXPECT_EQ(m.store.prefs->getString("SelectChildName", ""), "");
    // A tap while input is closed leaves the chooser shut.
    m.tap(m.dropdown()->object());
    m.frame();
    EXPECT_FALSE(m.chooser()->isListOpen());
    EXPECT_FALSE(m.backdrop()->activeSelf());
}

TEST(MainScreenChooser, OneReturnOpensTheListOnceAndTheFocusComesBackToTheChooser) {
    ChooserRun m(true);
    m.focus("UserNamePopup/UserNameLogo");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first opening" : "opened again");
        m.clearSounds();
        m.key(KeyCode::Return);
        m.run(0.6);
        ASSERT_TRUE(m.chooser()->isListOpen()) << "submit and click did not both act";
        EXPECT_EQ(m.starts("ButtonClick"), 1) << "one press, one click";
        EXPECT_TRUE(m.backdrop()->activeSelf());
        // Only this opening's items: none left from an earlier one.
        EXPECT_EQ(m.listEntries(), 2);
        ASSERT_NE(m.selected(), nullptr);
        EXPECT_EQ(m.selected(), m.item(0)) << "the open list takes the focus on its current item";
        EXPECT_EQ(m.frameParent(), m.item(0));
        m.key(KeyCode::DownArrow);
        EXPECT_EQ(m.selected(), m.item(1));
        m.key(KeyCode::UpArrow);
        EXPECT_EQ(m.selected(), m.item(0));
        // Return on the current child only closes the list.
        m.key(KeyCode::Return);
        m.frame();
        EXPECT_FALSE(m.chooser()->isListOpen());
        EXPECT_FALSE(m.backdrop()->activeSelf());
        EXPECT_EQ(m.listEntries(), 0);
        EXPECT_EQ(m.top(), "MainScreen");
        ASSERT_NE(m.selected(), nullptr);
        EXPECT_EQ(m.selected()->name(), "UserNameLogo");
        EXPECT_EQ(m.frameParent(), m.selected());
        m.run(0.6);
    }
}

TEST(MainScreenNavigationKeys, HiddenNeighboursAreSkippedUpToSixInARow) {
    // Phone's neighbours to the right run through the other six modes; the last one leads on to
    // the settings button here, so that seven controls can lie hidden in a row.
    for (int hidden : {1, 6, 7}) {
        SCOPED_TRACE(std::to_string(hidden) + " hidden");
        ChooserRun m(true);
        const char* chain[] = {"GameplayModes/PictureMode",
                               "GameplayModes/BubblePopMode",
                               "GameplayModes/FireWorkMode",
                               "GameplayModes/PianoMode",
                               "GameplayModes/RhymesMode",
                               "GameplayModes/PlayRhymesMode",
                               "btnSettings"};
        m.control("GameplayModes/PlayRhymesMode")->navigation.selectOnRight =
            engine::Ref<engine::Selectable>(m.control("btnSettings"));
        for (int i = 0; i < hidden; ++i) m.find(kMenu + std::string(chain[i]))->setActive(false);
        m.focus("GameplayModes/PhoneMode");
        m.key(KeyCode::RightArrow);
        const std::string expected = hidden < 7 ? kMenu + std::string(chain[hidden])
                                                : kMenu + std::string("GameplayModes/PhoneMode");
        EXPECT_EQ(engine::EventSystem::pathOf(m.selected()), expected);
        EXPECT_EQ(m.frameParent(), m.selected());
    }
}

TEST(MainScreenNavigationKeys, TheChooserLeadsToSettingsWhereItHasNoNeighbour) {
    ChooserRun m(true);
    m.focus("UserNamePopup/UserNameLogo");
    m.key(KeyCode::UpArrow);
    ASSERT_NE(m.selected(), nullptr);
    EXPECT_EQ(m.selected()->name(), "btnSettings");
    // Another control without a neighbour that way keeps the focus.
    m.key(KeyCode::UpArrow);
    EXPECT_EQ(m.selected()->name(), "btnSettings");
}

TEST(MainScreenNavigationKeys, EscapeThenAnArrowRestoresTheLastControl) {
    ChooserRun m(true);
    m.focus("GameplayModes/PhoneMode");
    m.key(KeyCode::RightArrow);
    ASSERT_NE(m.selected(), nullptr);
    ASSERT_EQ(m.selected()->name(), "PictureMode");
    // Escape clears the focus; on the menu it is also the back key, which asks to quit.
    m.key(KeyCode::Escape);
    m.run(0.6);
    ASSERT_EQ(m.top(), "QuitConformPopup");
    m.key(KeyCode::Escape);
    m.run(0.6);
    ASSERT_EQ(m.top(), "MainScreen");
    m.nav()->DeselectSelectable();
    EXPECT_EQ(m.frameParent(), nullptr);
    m.key(KeyCode::DownArrow);
    ASSERT_NE(m.selected(), nullptr);
    EXPECT_EQ(m.selected()->name(), "PictureMode") << "restored, not moved on";
    EXPECT_EQ(m.frameParent(), m.selected());
}

TEST(MainScreenNavigationKeys, FocusReturnsToTheLastControlElseToTheFirstShownDefault) {
    ChooserRun m(true);
    MainScreenNavigation* nav = m.nav();
    // Before any arrow: the first shown default, not remembered.
    nav->lastSelected = engine::Ref<engine::Selectable>();
    m.find(std::string(kMenu) + "GameplayModes/PhoneMode")->setActive(false);
    nav->DeselectSelectable();
    nav->MainMenuSelectFirstSelectable();
    ASSERT_NE(m.selected(), nullptr);
    EXPECT_EQ(m.selected()->name(), "PictureMode");
    EXPECT_EQ(nav->lastSelected.get(), nullptr);

    // After a gate opened and closed: the control last reached.
    m.focus("btnSettings");
    m.key(KeyCode::Return);
    m.run(0.6);
    ASSERT_EQ(m.top(), "ParentSectionPopUp");
    m.key(KeyCode::Escape);
    m.run(0.6);
    ASSERT_EQ(m.top(), "MainScreen");
    nav->MainMenuSelectFirstSelectable();
    EXPECT_EQ(m.selected()->name(), "btnSettings");
    EXPECT_EQ(m.frameParent(), m.selected());

    // A remembered control that went hidden counts as none.
    m.find(std::string(kMenu) + "btnSettings")->setActive(false);
    nav->MainMenuSelectFirstSelectable();
    EXPECT_EQ(m.selected()->name(), "PictureMode");
}

namespace {

TEST(MainScreenNavigationKeys, TheNoConnectionButtonIsReachedUnderTheSettingsWhileShown) {
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        MenuRun m;
        auto net = std::make_shared<engine::FakeReachability>();
        if (!online) net->state = engine::NetworkReachability::NotReachable;
        m.e.services().set<engine::Reachability>(net);
        m.bootKeyboard();
        m.run(4);  // the first connection poll
        engine::Object* wifi = m.find(std::string(kMenu) + "btn-Wifi");
        ASSERT_EQ(wifi->activeInHierarchy(), !online);
        // The button is meant for keyboard users: it takes presses only on keyboard devices.
        EXPECT_EQ(wifi->getComponent<engine::Button>()->enabled(), !online);
        MainScreenNavigation* nav = MainScreenNavigation::Instance->get();
        auto selected = [&m] {
            engine::Object* o = engine::EventSystem::current(m.e)->currentSelectedGameObject();
            return o ? o->name() : std::string();
        };
        nav->CheckForHighLightParent(
            m.find(std::string(kMenu) + "btnSettings")->getComponent<engine::Selectable>(),
            nav->lstOfExplicitSelectables, false);
        m.key(KeyCode::DownArrow);
        EXPECT_EQ(selected(), online ? "PictureMode" : "btn-Wifi");
        if (online) continue;
        m.key(KeyCode::UpArrow);
        EXPECT_EQ(selected(), "btnSettings");
        m.key(KeyCode::DownArrow);
        m.key(KeyCode::DownArrow);
        EXPECT_EQ(selected(), "PictureMode");
        m.key(KeyCode::UpArrow);
        EXPECT_EQ(selected(), "btnSettings") << "the mode's own neighbour above";
        m.key(KeyCode::DownArrow);
        ASSERT_EQ(selected(), "btn-Wifi");
        m.key(KeyCode::Return);
        m.run(0.6);
        EXPECT_EQ(m.top(), "NoInternetConnectionErrorPopup");
    }
}

}  // namespace

namespace {

TEST(MainScreenNavigationKeys, TheNoConnectionButtonTakesNoPressOutsideKeyboardMode) {
    MenuRun m;
    m.boot();
    engine::Object* wifi = m.find(std::string(kMenu) + "btn-Wifi");
    wifi->setActive(true);
    m.frame();
    EXPECT_FALSE(wifi->getComponent<engine::Button>()->enabled());
    // The tap lands on the button's picture; no button answers it.
    EXPECT_TRUE(engine::EventSystem::ensure(m.e).tapObject(wifi));
    m.run(0.6);
    EXPECT_EQ(m.top(), "MainScreen");
}

}  // namespace

namespace {

// Coming back from a mode, the closing book covers the menu for a moment and takes the focus;
// the focus returns once the menu is uncovered, so one arrow moves on from the last control.
TEST(MainScreenNavigationKeys, BackFromAModeOneArrowMovesOnFromTheLastControl) {
    ChooserRun m(true);
    m.focus("GameplayModes/PhoneMode");
    m.key(KeyCode::Return);
    m.run(3);
    ASSERT_EQ(m.top(), "GamePlay");
    m.key(KeyCode::Escape);
    m.key(KeyCode::Escape);
    m.run(3);
    ASSERT_EQ(m.top(), "MainScreen");
    ASSERT_NE(m.selected(), nullptr);
    EXPECT_EQ(m.selected()->name(), "PhoneMode");
    m.key(KeyCode::RightArrow);
    ASSERT_NE(m.selected(), nullptr);
    EXPECT_EQ(m.selected()->name(), "PictureMode");
    EXPECT_EQ(m.frameParent(), m.selected());
    // Escape takes the frame away too: then nothing comes back by itself.
    m.nav()->DeselectSelectable();
    m.run(0.5);
    EXPECT_EQ(m.selected(), nullptr);
}

}  // namespace
