/*
 * Runs the main menu on a simulated stage and checks its layout, launchers, back key, logo intro,
 * parents' entries, badges, hints and walk-on characters. The usual path is to build a MenuRun,
 * install popups and link hooks, boot the menu, act on it directly or raise a MultiUserController
 * event, advance simulated time and compare objects, stored preferences and the top screen. Tests
 * that must change something before the start step use load and frame in place of boot. Much of
 * the state sits in shared instances such as InputController, StackManager and AudioManager, so
 * tests build a new MenuRun before they touch it. Timed checks read a moment before and a moment
 * after the expected time instead of the exact frame.
 */
#include "shell/MainScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/services/FakeReachability.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/device/ResolutionDetector.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/profiles/ProfileLinks.h"
#include "shell/MainScreenLinks.h"
#include "shell/ParentSectionScript.h"
#include "tests/shell/MenuRun.h"

using menutest::kFrame;
using menutest::MenuRun;
using Route = GameUIController::NEXTSCREEN_FROMPARENTSECTION;

namespace {

// The order matters: the layout tests walk this list in step with the shown buttons, so it has to
// match the order of the buttons in the menu's hierarchy. Each name also forms a child option key
// when "is" is put in front, as in "isPhoneMode".
const std::vector<std::string> kButtons = {"PhoneMode",     "PictureMode", "BubblePopMode",
                                           "FireWorkMode",  "PianoMode",   "RhymesMode",
                                           "PlayRhymesMode"};

// Writes an option for all seven buttons, hidden ones included, so nothing is left over from an
// earlier call. It changes stored values alone; the menu lays itself out again when the test
// raises onVisibleModeChange afterwards. The helper returns void because gtest's ASSERT macros
// need that.
void showOnly(MenuRun& m, const std::vector<std::string>& shown) {
    for (const std::string& b : kButtons) {
        const bool on = std::find(shown.begin(), shown.end(), b) != shown.end();
        // The option reads the other way round from its name: "0" shows the button and "1" hides
        // it.
        ASSERT_TRUE(
            MultiUserController::Instance()->SetCurrentChildValue("is" + b, on ? "0" : "1", false));
    }
}

// ---- layout ----

TEST(MainScreenLayout, TheShownButtonsTakeTheTablePositionsInHierarchyOrder) {
    using P = std::vector<engine::Vec2>;
    // The place of a button depends on how many are shown, not on which ones. With an odd count
    // above one, the last button stands alone below the pairs: three shown gives two at y 84 and
    // the third at (0, -43).
    const P one = {{0, 0}};
    const P two = {{0, 75}, {0, -55}};
    const P three = {{-142, 84}, {142, 84}, {0, -43}};
    const P four = {{-142, 84}, {142, 84}, {-142, -43}, {142, -43}};
    const P five = {{-142, 110}, {142, 110}, {-142, 0}, {142, 0}, {0, -110}};
    const P six = {{-142, 110}, {142, 110}, {-142, 0}, {142, 0}, {-142, -110}, {142, -110}};
    // The seventh place is off centre, at x -21, unlike the lone last button of three or five.
    const P seven = {{-142, 110},  {142, 110},  {-142, 0},  {142, 0},
                     {-142, -110}, {142, -110}, {-21, -218}};
    struct Case {
        std::vector<std::string> shown;  // in hierarchy order
        P places;
    };
    // The counts one and three appear twice with different buttons, which shows that the table is
    // picked by count. In the case of two, PictureMode takes (0, 75) and PlayRhymesMode (0, -55),
    // although five hidden buttons lie around them in the hierarchy.
    const Case cases[] = {
        {{"RhymesMode"}, one},
        {{"PhoneMode"}, one},
        {{"PictureMode", "PlayRhymesMode"}, two},
        {{"PhoneMode", "FireWorkMode", "PlayRhymesMode"}, three},
        {{"BubblePopMode", "PianoMode", "RhymesMode"}, three},
        {{"PhoneMode", "PictureMode", "BubblePopMode", "FireWorkMode"}, four},
        {{"PictureMode", "BubblePopMode", "FireWorkMode", "RhymesMode", "PlayRhymesMode"}, five},
        {{"PhoneMode", "BubblePopMode", "FireWorkMode", "PianoMode", "RhymesMode",
          "PlayRhymesMode"},
         six},
        {kButtons, seven},
    };
    // One menu serves all the cases, so each layout also has to replace the one before it,
    // including hiding buttons that were just shown.
    MenuRun m;
    m.boot();
    for (const Case& c : cases) {
        std::string label;
        for (const auto& b : c.shown) label += b + " ";
        SCOPED_TRACE(label);
        showOnly(m, c.shown);
        // The parents' area announces a changed visibility with this event.
        MultiUserController::onVisibleModeChange->raise();
        // Index of the next expected button. It moves on when a name matches, so a case whose list
        // is not in hierarchy order would fail: the skipped button would be expected hidden. For
        // three shown buttons it goes 0, 1, 2 and stops at 3, after which the rest must be hidden.
        size_t next = 0;
        for (const std::string& b : kButtons) {
            engine::Object* button = m.modeButton(b);
            const bool shown = next < c.shown.size() && c.shown[next] == b;
            EXPECT_EQ(button->activeSelf(), shown) << b;
            if (!shown) continue;
            EXPECT_EQ(button->transform().anchoredPosition.x, c.places[next].x) << b;
            EXPECT_EQ(button->transform().anchoredPosition.y, c.places[next].y) << b;
            ++next;
        }
    }
}

TEST(MainScreenLayout, NoShownButtonPlacesNothingAndAnEighthButtonStaysHidden) {
    MenuRun m;
    m.boot();
    // Taken as a copy before the event, so the later comparison shows whether the layout moved a
    // button while none was shown.
    const engine::Vec2 phoneBefore = m.modeButton("PhoneMode")->transform().anchoredPosition;
    showOnly(m, {});
    MultiUserController::onVisibleModeChange->raise();
    for (const std::string& b : kButtons) EXPECT_FALSE(m.modeButton(b)->activeSelf()) << b;
    EXPECT_EQ(m.modeButton("PhoneMode")->transform().anchoredPosition.x, phoneBefore.x);
    EXPECT_EQ(m.modeButton("PhoneMode")->transform().anchoredPosition.y, phoneBefore.y);

    // A container given an eighth button (the child's file has "isVideoMode"): the first seven
    // get the seven places and the eighth is not drawn over them.
    engine::Object* extra =
        m.e.stage().createObject("VideoMode", m.find("UICanvas/MainScreen/GameplayModes"));
    extra->transform().isRect = true;
    showOnly(m, kButtons);
    // showOnly knows just the seven names, so the eighth option is switched on by hand. Without
    // this the button could be hidden for its option and not for lack of a place.
    ASSERT_TRUE(MultiUserController::Instance()->SetCurrentChildValue("isVideoMode", "0", false));
    MultiUserController::onVisibleModeChange->raise();
    EXPECT_FALSE(extra->activeSelf());
    // The last regular button still holds the seventh place, so the extra one did not push it out.
    EXPECT_EQ(m.modeButton("PlayRhymesMode")->transform().anchoredPosition.x, -21);
    EXPECT_EQ(m.modeButton("PlayRhymesMode")->transform().anchoredPosition.y, -218);
}

// The buttons follow the event at once while the overlay lags behind. The two runs bracket the
// half second: after 0.45 s the overlay is still up, and after 0.55 s in all it is gone.
TEST(MainScreenLayout, AVisibleModeEventHidesTheSwitchingOverlayHalfASecondLater) {
    MenuRun m;
    m.boot();
    engine::Canvas* overlay = m.menu->userChangePopup.get();
    ASSERT_NE(overlay, nullptr);
    MultiUserController::onLoadChildData->raise();  // a child switch begins
    EXPECT_TRUE(overlay->enabled());
    // A false result means the menu refuses the back key; the overlay being enabled is enough for
    // that.
    EXPECT_FALSE(m.menu->OnBackButton()) << "no quitting while the child is switched";
    showOnly(m, {"PhoneMode", "PianoMode"});
    MultiUserController::onVisibleModeChange->raise();
    EXPECT_FALSE(m.modeButton("PictureMode")->activeSelf());
    m.run(0.45);
    EXPECT_TRUE(overlay->enabled());
    m.run(0.1);
    EXPECT_FALSE(overlay->enabled());
}

// ---- launchers ----

enum class Sound { Mode, Click };

// One row describes all that a tap on one launcher has to do. Times are in seconds counted from
// the tap, and fields with an "unchanged" value are compared with the markers the test sets
// beforehand.
struct LauncherCase {
    const char* what;
    MainScreen::Launcher launcher;
    const char* button;
    // Child option for the picture mode: 0 goes through the category picker, 1 starts the game
    // directly. The other launchers are run with 0.
    int isShowCategoryPopup;
    double gate;       // 0: the tap does not close the gate
    double reopensAt;  // the gate is open again (a picker's step closes it once more)
    Sound sound;
    bool setsAnyModePlay;  // and hides the ways-to-support bubble
    const char* modeName;  // nullptr: unchanged
    int background;        // -1: unchanged
    const char* step;      // the delayed step, nullptr for none
    double stepAt;
    const char* opens;  // the screen the step opens
};

// Runs each row with sound on and off, since muting must change the sounds and nothing else. What
// the tap does at once is checked right after the call; the delayed part is recorded frame by
// frame first and then looked up at chosen times.
TEST(MainScreenLaunchers, EachLauncherKeepsItsGateSoundModeBackgroundAndDelayedStep) {
    const LauncherCase cases[] = {
        {"phone", &MainScreen::OnPhoneModeClicked, "PhoneMode", 0, 2.5, 2.5, Sound::Mode, true,
         "PhoneMode", 1, "StartGame", 0.8, "GamePlay"},
        {"fireworks", &MainScreen::OnFireWordModeClicked, "FireWorkMode", 0, 2.5, 2.5, Sound::Mode,
         true, "FireWorkMode", 4, "StartGame", 0.8, "GamePlay"},
        {"music room", &MainScreen::OnPianoModeClicked, "PianoMode", 0, 2.5, 2.5, Sound::Mode, true,
         "PianoMode_New", -1, "StartGame", 0.8, "GamePlay"},
        {"picture, with the picker", &MainScreen::OnPictureModeClicked, "PictureMode", 0, 0.5, 1.0,
         Sound::Mode, true, "PictureMode", 1, "SpawnCategoryPopup", 0.5, "Select Category"},
        {"picture, straight in", &MainScreen::OnPictureModeClicked, "PictureMode", 1, 2.5, 2.5,
         Sound::Mode, true, "PictureMode", 1, "StartGame", 0.8, "GamePlay"},
        {"video", &MainScreen::OnVisibleModeGamePlay, "VideoMode", 0, 0, 1.0, Sound::Mode, true,
         "VideoMode", 1, "SpawnSelectVideoPopup", 0.5, "Select Video"},
        {"balloons", &MainScreen::OnBalloonModeClicked, "BubblePopMode", 0, 0.5, 0.5, Sound::Mode,
         true, nullptr, -1, "spawnBalloonModePopup", 0.3, "Balloon mode"},
        {"rhymes", &MainScreen::OnRhymesModeClicked, "RhymesMode", 0, 0.5, 0.5, Sound::Mode, true,
         nullptr, -1, "showSelectRhyme", 0.5, "SelectRhymes"},
        {"learn rhymes", &MainScreen::OnPlayRhymesModeClicked, "PlayRhymesMode", 0, 0.5, 0.5,
         Sound::Click, false, nullptr, -1, nullptr, 0, "SelectLearnRhymes"},
    };
    for (const LauncherCase& c : cases) {
        for (bool soundOn : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (soundOn ? ", sound on" : ", sound off"));
            MenuRun m;
            for (const char* picker : {"Select Category", "Select Video", "Balloon mode",
                                       "SelectRhymes", "SelectLearnRhymes"})
                m.addPopup(picker);
            m.boot();
            ASSERT_TRUE(MultiUserController::Instance()->SetCurrentChildValue(
                "isShowCategoryPopup", std::to_string(c.isShowCategoryPopup), false));
            AudioManager::Instance()->SoundStatus = soundOn;
            // Marker values that no row uses: the rows set backgrounds 1 or 4 and other mode
            // names, so finding "before" or 3 afterwards proves that the launcher left them alone.
            m.ui()->gameModeName = "before";
            m.ui()->GamePlayBG = 3;
            engine::Object* bubble = m.find("UICanvas/MainScreen/btnSettings/WaysToSupportUs");
            // Shown beforehand so that hiding it can be seen. The learn-rhymes launcher is the one
            // row that must leave it up.
            bubble->setActive(true);
            engine::Object* button = m.modeButton(c.button);
            // The menu may have no button for a row, as with the video mode, so a bare object
            // stands in as the tapped one. That is also why the "Pressed" trigger is checked just
            // when an Animator was found.
            if (!button) button = m.e.stage().createObject(c.button, m.find("UICanvas/MainScreen"));
            engine::Animator* animator = button->getComponent<engine::Animator>();
            // Drops the sounds of the boot, so the counts below start at the tap.
            m.clearSounds();

            // Read before the call, because the delays of the gate and of the step both start at
            // the tap.
            const double tapped = m.now();
            (m.menu->*c.launcher)(button);

            // The gate has to close within the call itself, or a second tap in the same frame
            // could start another mode. The video row is the exception: its gate stays open until
            // its step closes it.
            EXPECT_EQ(InputController::canInput(), c.gate == 0);
            // Mode sounds are counted on the menu's own audio source, so a "GameClick" played
            // elsewhere would not count. Clicks are counted by name alone.
            const int modeSounds = m.starts("GameClick", m.menu->audioSource->sourceId());
            const int clicks = m.starts("ButtonClick");
            EXPECT_EQ(modeSounds, soundOn && c.sound == Sound::Mode ? 1 : 0);
            EXPECT_EQ(clicks, soundOn && c.sound == Sound::Click ? 1 : 0);
            if (animator) {
                EXPECT_TRUE(animator->isTriggerSet("Pressed"));
            }
            EXPECT_EQ(m.menu->isAnyModePlay, c.setsAnyModePlay);
            EXPECT_EQ(bubble->activeSelf(), !c.setsAnyModePlay);
            EXPECT_EQ(m.ui()->gameModeName, c.modeName ? c.modeName : "before");
            EXPECT_EQ(m.ui()->GamePlayBG, c.background > 0 ? c.background : 3);
            // Frame by frame: whether the gate is open, the step pending and its screen up.
            struct Sample {
                double t;
                bool open, pending;
                std::string top;
            };
            std::vector<Sample> samples;
            // Runs one frame past the latest reading below, which lies two frames after the later
            // of the two times. For the phone mode that is max(0.8, 2.5), so 2.5 s plus three
            // frames.
            const double until = tapped + std::max(c.stepAt, c.reopensAt) + 3 * kFrame;
            while (m.now() < until) {
                m.frame();
                // The null check comes first because the learn-rhymes row has no step name to ask
                // about.
                samples.push_back({m.now() - tapped, InputController::canInput(),
                                   c.step && m.menu->isInvoking(c.step), m.top()});
            }
            // Gives the last sample taken at or before t, or the first sample when t lies before
            // all of them. The list cannot be empty, since the loop above runs for at least three
            // frames' time.
            auto at = [&](double t) {
                Sample found = samples.front();
                for (const Sample& s : samples)
                    if (s.t <= t) found = s;
                return found;
            };
            // Two frames before its time the step is still pending and its screen is not up; two
            // frames after, it has run. A row without a step opens its screen straight from the
            // tap, so the check below reads it two frames after the tap, with stepAt 0.
            if (c.step) {
                EXPECT_TRUE(at(c.stepAt - 2 * kFrame).pending);
                EXPECT_NE(at(c.stepAt - 2 * kFrame).top, c.opens);
                EXPECT_FALSE(at(c.stepAt + 2 * kFrame).pending);
            }
            EXPECT_EQ(at(c.stepAt + 2 * kFrame).top, c.opens);
            // For the pickers that close the gate again this falls inside the second closing. The
            // picture picker's first gate ends at 0.5 s, where its step closes it until 1.0 s, so
            // just before 1.0 s it must still be closed.
            EXPECT_FALSE(at(c.reopensAt - 2 * kFrame).open) << "just before " << c.reopensAt;
            EXPECT_TRUE(at(c.reopensAt + 2 * kFrame).open) << "just after " << c.reopensAt;
        }
    }
}

// A screen that fails to open must not take the menu down with it: the failure is logged, the gate
// opens again, and another mode can still be started from the same menu.
TEST(MainScreenLaunchers, APickerThatDoesNotExistYetIsLoggedAndTheMenuStaysUsable) {
    MenuRun m;
    // The rhyme list's template cannot be read here.
    m.e.templates().setTextLoader([&m](std::string_view path) -> engine::Result<std::string> {
        if (path == "Prefabs/UIScreens/SelectRhymes") return engine::Error{"no such template"};
        auto text = m.store.resources->text(std::string(path));
        if (!text) return text.error();
        return std::string(**text);
    });
    m.boot();
    // Created after boot, so the captured text belongs to the tap and what follows from it.
    engine::LogCapture log;
    m.menu->OnRhymesModeClicked(m.modeButton("RhymesMode"));
    // Long enough for the delayed step at 0.5 s to fail and for the gate to open again.
    m.run(1.2);
    EXPECT_NE(log.text().find("SelectRhymes"), std::string::npos) << log.text();
    EXPECT_EQ(m.top(), "MainScreen");
    EXPECT_TRUE(InputController::canInput());
    m.menu->OnPhoneModeClicked(m.modeButton("PhoneMode"));
    m.run(1.0);
    EXPECT_EQ(m.top(), "GamePlay");
}

// All seven launchers are called within the same frame, with the gate closed for 5 s. That
// outlasts the whole test, so no tap can pass because the gate has opened in the meantime.
TEST(MainScreenLaunchers, EveryLauncherIgnoresATapWhileTheGateIsClosed) {
    MenuRun m;
    m.boot();
    InputController::Instance()->DisableInputForDelay(5);
    m.ui()->gameModeName = "before";
    for (const std::string& b : kButtons) {
        SCOPED_TRACE(b);
        // Looks the launcher up by button name, so the test also proves that each of the seven
        // buttons has one.
        MainScreen::Launcher launcher = MainScreen::launcherFor(b);
        ASSERT_NE(launcher, nullptr);
        (m.menu->*launcher)(m.modeButton(b));
        EXPECT_FALSE(m.menu->isAnyModePlay);
        // These are the delayed steps of all the launchers. A tap that was only half ignored would
        // leave one of them pending.
        for (const char* step : {"StartGame", "SpawnCategoryPopup", "SpawnSelectVideoPopup",
                                 "spawnBalloonModePopup", "showSelectRhyme"})
            EXPECT_FALSE(m.menu->isInvoking(step)) << step;
        EXPECT_EQ(m.ui()->gameModeName, "before");
    }
    // Passes the 0.8 s of the latest step, so a start that slipped through would show as another
    // top screen.
    m.run(1);
    EXPECT_EQ(m.top(), "MainScreen");
}

TEST(MainScreenLaunchers, TheRhymeListOpensWithoutItsDeleteButtonAndReopensAfterTheDeleteList) {
    MenuRun m;
    m.addPopup("SelectRhymes");
    m.addPopup("DeleteRhymes");
    std::vector<std::string> disabledOn;
    // Stands in for the hook that takes the delete button off the list and notes each list it is
    // called with. The count tells an opening from the menu, which calls it, from a reopening,
    // which does not.
    MainScreenLinks::disableSelectRhymesDelete = [&](engine::Object* list) {
        disabledOn.push_back(list->name());
    };
    m.boot();
    m.menu->OnRhymesModeClicked(m.modeButton("RhymesMode"));
    m.run(0.6);
    EXPECT_EQ(m.top(), "SelectRhymes");
    EXPECT_EQ(disabledOn, std::vector<std::string>{"SelectRhymes"});

    // Counts the rhyme lists on the window stack and skips empty entries. The top screen's name
    // alone could not tell the first list from a reopened one.
    auto lists = [] {
        int n = 0;
        for (const auto& entry : StackManager::Instance()->GameWindowStack)
            if (entry && entry->name() == "SelectRhymes") ++n;
        return n;
    };
    StackManager::Instance()->SpawnUIScreen("DeleteRhymes");
    StackManager::Instance()->OnBackButtonPressed(true);  // the delete list closes
    // The list comes back a little after the delete list closes: still one at 0.15 s, two at 0.25
    // s. The first list stays on the stack below the new one.
    m.run(0.15);
    EXPECT_EQ(lists(), 1);
    m.run(0.1);
    EXPECT_EQ(lists(), 2);
    EXPECT_EQ(m.top(), "SelectRhymes");
    EXPECT_EQ(disabledOn.size(), 1u) << "reopened with its delete button";
}

// ---- back key ----

TEST(MainScreenBackKey, AsksToQuitUnlessTheChooserListOrTheSwitchingOverlayIsShown) {
    struct Case {
        const char* what;
        bool chooserList;
        bool switching;
        bool quitAsked;
    };
    const Case cases[] = {{"nothing over the menu", false, false, true},
                          {"the chooser's list", true, false, false},
                          {"the switching overlay", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRun m;
        m.boot();
        m.menu->userNameBlackBg->setActive(c.chooserList);
        m.menu->userChangePopup->setEnabled(c.switching);
        m.pressBack();
        EXPECT_EQ(m.top(), c.quitAsked ? "QuitConformPopup" : "MainScreen");
        // A refused back press leaves the gate closed for a moment, while the quit question leaves
        // it open to be answered. Half a second later the gate is open in all three cases.
        EXPECT_EQ(InputController::canInput(), c.quitAsked);
        m.run(0.5);
        EXPECT_TRUE(InputController::canInput());
    }
}

// ---- logo intro ----

TEST(MainScreenLogoIntro, HoldsTheGateForTheLogoSoundAndNeverLeavesItClosed) {
    struct Case {
        const char* what;
        bool soundOn;
        bool withSound;
        double reopensAt;  // after the start step
    };
    const Case cases[] = {{"sound on", true, true, 1.4},
                          {"sound off still waits the sound's length", false, true, 1.4},
                          {"a missing logo sound counts as no wait", true, false, 0.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRun m;
        // Loading and the start step are kept apart because the sound and the sound setting have
        // to be changed before the step reads them.
        m.load();
        if (!c.withSound) m.menu->Sound_LogoIntro = nullptr;
        AudioManager::Instance()->SoundStatus = c.soundOn;
        m.frame();  // the start step
        const double started = m.now();
        EXPECT_FALSE(InputController::canInput());
        // Halfway through the wait, so at 0.7 s or 0.1 s, when the gate is certainly meant to be
        // closed.
        m.runTo(started + 0.5 * c.reopensAt);
        m.menu->OnPhoneModeClicked(m.modeButton("PhoneMode"));
        EXPECT_FALSE(m.menu->isAnyModePlay) << "a tap during the intro is ignored";
        m.runTo(started + c.reopensAt - 2 * kFrame);
        EXPECT_FALSE(InputController::canInput());
        m.runTo(started + c.reopensAt + 2 * kFrame);
        EXPECT_TRUE(InputController::canInput());
        EXPECT_TRUE(m.find("UICanvas/MainScreen/Title_Logo")->activeSelf());
        EXPECT_EQ(m.starts("LogoIntro"), c.soundOn && c.withSound ? 1 : 0);
    }
}

// The logo drops in from above with the logo intro and is at its place, fully shown, once the
// intro's gate opens; its picture is clear until then.
// At the window shapes a child meets, on a keyboard device that lost its connection, with two
// children and a 24-character name: the top bar's controls, the name's plate and the
// no-connection button lie clear of each other (and the button of the logo), and the keyboard
// help's captions stay inside its panel's inner border and clear of each other and the keys.
TEST(MainScreenLooks, NothingInTheTopBarOrTheKeyboardHelpIsDrawnOverAnother) {
    // The comparisons are strict, so two rectangles that merely share an edge do not overlap.
    auto overlap = [](engine::Rect a, engine::Rect b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    // Shrinks the outer rectangle by the inset on all four sides; an inner one that exactly
    // touches the shrunk edge still counts as inside.
    auto inside = [](engine::Rect inner, engine::Rect outer, float inset) {
        return inner.x >= outer.x + inset && inner.y >= outer.y + inset &&
               inner.x + inner.width <= outer.x + outer.width - inset &&
               inner.y + inner.height <= outer.y + outer.height - inset;
    };
    for (auto [width, height] : {std::pair{1024, 768}, {1280, 720}, {1440, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        menutest::MenuRun m;
        // Screen size, network state and preference are all set before the boot, so the menu
        // starts up with them.
        m.e.services().set(std::make_shared<engine::Screen>())->setSize(width, height);
        auto net = std::make_shared<engine::FakeReachability>();
        net->state = engine::NetworkReachability::NotReachable;
        m.e.services().set<engine::Reachability>(net);
        EXPECT_TRUE(m.store.prefs->setInt("IsFirstTimeUserAdd", 1));
        m.bootKeyboard();
        MultiUserController* profiles = MultiUserController::Instance();
        // The first child has the long name, and the label is later expected to show it, so adding
        // the second child with false must not switch to that one.
        ASSERT_TRUE(profiles->OnAddNewUser("Alexandra Catherine Rose", true));
        ASSERT_TRUE(profiles->OnAddNewUser("Ben", false));
        m.run(5);  // the chooser reloaded, the first connection poll showed the button
        const std::string menu = "UICanvas/MainScreen/";
        // The no-connection button has to stay last: the check against the logo takes it with
        // rects.back(). The name plate is listed beside the object it belongs to, since those two
        // must not overlap either.
        const char* bar[] = {"btn-WhyFree",
                             "btn-MoreApps",
                             "UserNamePopup/UserNameLogo",
                             "UserNamePopup/UserNameLogo/NamePlate",
                             "btnSettings",
                             "btn-Wifi"};
        std::vector<std::pair<std::string, engine::Rect>> rects;
        for (const char* path : bar) {
            engine::Object* o = m.find(menu + path);
            ASSERT_NE(o, nullptr) << path;
            ASSERT_TRUE(o->activeInHierarchy()) << path;
            rects.emplace_back(path, engine::screenRect(o));
        }
        // Starting j at i + 1 compares each pair once and no rectangle with itself, which makes 15
        // pairs for the six controls.
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(overlap(rects[i].second, rects[j].second))
                    << rects[i].first << " and " << rects[j].first;
        EXPECT_FALSE(overlap(rects.back().second, engine::screenRect(m.find(menu + "Title_Logo"))));
        const std::string name =
            m.find(menu + "UserNamePopup/UserNameLogo/Label")->getComponent<engine::Text>()->text;
        EXPECT_EQ(name.substr(0, 9), "Alexandra");
        // The name is too long for its plate and ends in an ellipsis, which takes three bytes in
        // UTF-8; hence the last three bytes are compared.
        EXPECT_EQ(name.substr(name.size() - 3), "\u2026") << name;

        StackManager::Instance()->SpawnUIScreen("KeyBoardIntialHelp");
        m.frame();
        const std::string help = "UICanvas/KeyBoardIntialHelp/Panel/";
        // Cuts the trailing slash off the prefix to get the path of the panel itself.
        engine::Object* panel = m.find(help.substr(0, help.size() - 1));
        ASSERT_NE(panel, nullptr);
        const engine::Rect panelRect = engine::screenRect(panel);
        // The panel art's inner border lies 20 of its 760 units in; a caption keeps 10 more.
        const float border = 30 * panelRect.width / 760;
        const char* parts[] = {"txt_Title", "Key_Arrows", "txt_Arrows", "Key_Enter",  "txt_Enter",
                               "Key_Tab",   "txt_Tab",    "Key_Escape", "txt_Escape", "txt_AnyKey"};
        std::vector<std::pair<std::string, engine::Rect>> helpRects;
        for (const char* part : parts) {
            const engine::Rect r = engine::screenRect(m.find(help + part));
            EXPECT_TRUE(inside(r, panelRect, border)) << part;
            helpRects.emplace_back(part, r);
        }
        // Ten parts make 45 pairs, so a caption is compared with the other captions and with the
        // keys alike.
        for (size_t i = 0; i < helpRects.size(); ++i)
            for (size_t j = i + 1; j < helpRects.size(); ++j)
                EXPECT_FALSE(overlap(helpRects[i].second, helpRects[j].second))
                    << helpRects[i].first << " and " << helpRects[j].first;
    }
}

TEST(MainScreenLooks, TheLogoDropsInAndSettlesAtItsPlace) {
    MenuRun m;
    m.load();
    engine::Object* logo = m.find("UICanvas/MainScreen/Title_Logo");
    auto alpha = [&] { return logo->getComponent<engine::Image>()->color.a; };
    // Just after the first 0.2 s of the intro, when the logo has become active but has hardly
    // begun its drop from above y 60 to -18.
    m.run(0.2 + 2 * kFrame);
    ASSERT_TRUE(logo->activeInHierarchy());
    EXPECT_LT(alpha(), 0.5f) << "fading in";
    EXPECT_GT(logo->transform().anchoredPosition.y, 60) << "coming from above";
    // Brings the time to 1.4 s plus the two frames, just past the opening of the gate, by which
    // the logo must have arrived.
    m.run(1.2);
    EXPECT_TRUE(InputController::canInput());
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_NEAR(logo->transform().anchoredPosition.y, -18, 0.01);
    EXPECT_NEAR(logo->transform().localScale.x, 1, 0.01);
    EXPECT_NEAR(logo->transform().localEulerAngles.z, 0, 0.01);
}

// A tap squeezes and lights a mode button, the idle wiggle rocks it; either ends at rest. The
// menu keeps placing the buttons: no look moves one.
TEST(MainScreenLooks, TheModeButtonsSqueezeWhenPressedAndRockWhenIdle) {
    struct Case {
        const char* trigger;
        double at;
        // Bounds that cannot fail switch a check off. "Pressed" must go below 0.9, as a scale
        // above 2 is out of reach; "Idol" must go above 1.0, as no scale is below 0. A zero for
        // turned or flash accepts any value in the same way.
        float scaleBelow, scaleAbove, turned, flash;  // mid-way: scale outside (below, above)
    };
    const Case cases[] = {{"Pressed", 0.1, 0.9f, 2, 0, 0.3f}, {"Idol", 0.12, 0, 1.0f, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        MenuRun m;
        m.boot();
        // Otherwise the menu's own idle timer could start a wiggle during the run and disturb the
        // measured values.
        m.menu->cancelInvoke("startGamePlaymodeIdolAnimation");  // no wiggle of its own
        engine::Object* button = m.modeButton("PianoMode");
        const engine::Vec2 placed = button->transform().anchoredPosition;
        auto* flash = m.find(std::string(menutest::kModes) + "PianoMode/Flash")
                          ->getComponent<engine::Image>();
        EXPECT_FLOAT_EQ(flash->color.a, 0) << "clear at rest";
        button->getComponent<engine::Animator>()->setTrigger(c.trigger);
        m.run(c.at);
        const float scale = button->transform().localScale.x;
        EXPECT_TRUE(scale < c.scaleBelow || scale > c.scaleAbove) << scale;
        EXPECT_GE(std::abs(button->transform().localEulerAngles.z), c.turned);
        EXPECT_GE(flash->color.a, c.flash);
        m.run(1.0);
        EXPECT_NEAR(button->transform().localScale.x, 1, 1e-3);
        EXPECT_NEAR(button->transform().localEulerAngles.z, 0, 1e-3);
        EXPECT_NEAR(flash->color.a, 0, 1e-3);
        // Compared exactly and not within a tolerance: the animation must leave the position
        // alone, because that belongs to the layout.
        EXPECT_EQ(button->transform().anchoredPosition, placed);
    }
}

// The ways-to-support bubble pops in when it is shown and plays out on "IsReverse".
TEST(MainScreenLooks, TheWaysToSupportBubbleComesInAndGoesOut) {
    MenuRun m;
    m.boot();
    engine::Object* bubble = m.find("UICanvas/MainScreen/btnSettings/WaysToSupportUs");
    auto* image = bubble->getComponent<engine::Image>();
    EXPECT_FLOAT_EQ(image->color.a, 0) << "clear until it is shown";
    bubble->setActive(true);
    m.run(0.1);
    EXPECT_LT(bubble->transform().localScale.x, 1.0f) << "coming in";
    m.run(0.5);
    EXPECT_NEAR(bubble->transform().localScale.x, 1, 1e-3);
    EXPECT_NEAR(image->color.a, 1, 1e-3);
    // Starts the way out but does not end it: after 0.2 s the picture can still be seen, and after
    // 0.5 s in all it is clear. The check reads the alpha and not whether the object is active.
    m.menu->DisableWayToSupportUs();
    m.run(0.2);
    EXPECT_GT(image->color.a, 0.1f) << "going out";
    m.run(0.3);
    EXPECT_NEAR(image->color.a, 0, 1e-3) << "gone";
}

TEST(MainScreenLogoIntro, HidingTheMenuDuringTheIntroReopensTheGate) {
    MenuRun m;
    m.load();
    m.run(0.5);
    ASSERT_TRUE(m.menu->isLogoIntroRunning());
    ASSERT_FALSE(InputController::canInput());
    // Hiding the menu stops the intro that would have opened the gate later, so the gate has to
    // open within this call; no frame runs before the next check. The 2 s afterwards show that
    // nothing left of the intro closes it again.
    m.find("UICanvas/MainScreen")->setActive(false);
    EXPECT_TRUE(InputController::canInput());
    m.run(2);
    EXPECT_TRUE(InputController::canInput());
}

// ---- parents' entries and the story opener ----

TEST(MainScreenParentsEntries, OpenTheGateWithTheirRouteAfterTheClickAndTheBounce) {
    struct Case {
        const char* what;
        void (MainScreen::*entry)(engine::Object*);
        const char* button;
        bool shopBubble;
        Route route;
        const char* gateTab;  // txtCurrentOpenScreen of the opened gate
        bool shopMarked;
    };
    const Case cases[] = {
        {"settings", &MainScreen::onSettingPressed, "btnSettings", false, Route::SettingScreen, "",
         false},
        {"settings while the shop's bubble applies", &MainScreen::onSettingPressed, "btnSettings",
         true, Route::ShopScreen, "ShopScreen", true},
        {"other apps", &MainScreen::onMoreAppsPressed, "btn-MoreApps", false, Route::MoreApps,
         "MoreApps", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRun m;
        bool shopMarked = false;
        // The bubble applies until the shop has been marked as shown, so the two hooks work as a
        // pair. In the second row this sends the settings button to the shop and marks it; in the
        // other rows the mark must stay unset.
        MainScreenLinks::isShowWayToSupportUs = [&] { return c.shopBubble && !shopMarked; };
        MainScreenLinks::setShopAlreadyShow = [&] { shopMarked = true; };
        m.boot();
        // Set to another value first, so the check below proves that the press puts it back to
        // SettingScreen.
        m.ui()->NextOpen_ParentShareScreen =
            GameUIController::NEXTOPEN_PARENTSHARESCREEN::OurStoryHelp;
        m.clearSounds();
        engine::Object* button = m.find(std::string("UICanvas/MainScreen/") + c.button);
        (m.menu->*c.entry)(button);
        EXPECT_FALSE(InputController::canInput());
        EXPECT_EQ(m.starts("ButtonClick"), 1);
        EXPECT_EQ(m.ui()->NextOpen_ParentShareScreen,
                  GameUIController::NEXTOPEN_PARENTSHARESCREEN::SettingScreen);
        m.run(0.1);
        EXPECT_NE(button->transform().localScale.x, 1.0f) << "the press bounce plays";
        EXPECT_EQ(m.top(), "MainScreen");
        m.run(0.35);
        ASSERT_EQ(m.top(), "ParentSectionPopUp");
        EXPECT_EQ(m.ui()->nextScreen_fromParentSection, c.route);
        auto* gate = m.find("UICanvas/ParentSectionPopUp")->getComponent<ParentSectionScript>();
        EXPECT_EQ(gate->txtCurrentOpenScreen, c.gateTab);
        EXPECT_EQ(shopMarked, c.shopMarked);
    }
}

// One menu serves all the aspects. The first opening clears the badge and stores that, and the
// later ones must leave both as they are.
TEST(MainScreenParentsEntries, TheStoryOpenerPicksTheScreenByAspectAndClearsItsBadgeOnce) {
    struct Case {
        float aspect;
        const char* screen;
    };
    // The values sit close to both limits: the plain screen is used for 1.77 up to and including
    // 2.0, the "_Windows" one for 1.6 and below and again from 2.01.
    const Case cases[] = {{1.5f, "OurStoryScreen_Windows"}, {1.6f, "OurStoryScreen_Windows"},
                          {1.77f, "OurStoryScreen"},        {1.78f, "OurStoryScreen"},
                          {2.0f, "OurStoryScreen"},         {2.01f, "OurStoryScreen_Windows"}};
    MenuRun m;
    m.addPopup("OurStoryScreen");
    m.addPopup("OurStoryScreen_Windows");
    m.boot();
    engine::Object* badge = m.find("UICanvas/MainScreen/btn-WhyFree/Badge");
    ASSERT_TRUE(badge->activeSelf());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        ResolutionDetector::Instance()->AspectRatio = c.aspect;
        engine::Object* opened = m.menu->UpdateResolution();
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->name(), c.screen);
        EXPECT_EQ(m.store.prefs->getInt("BadgeForWhyItsFree", 0), 1);
        EXPECT_FALSE(badge->activeSelf());
        // Closes the story screen again so that the next aspect starts from the menu.
        StackManager::Instance()->OnBackButtonPressed(true);
    }
}

TEST(MainScreenParentsEntries, TheStoryBadgeStaysUntilAStoryScreenReallyOpens) {
    MenuRun m;
    m.boot();
    engine::Object* badge = m.find("UICanvas/MainScreen/btn-WhyFree/Badge");
    {
        engine::LogCapture log;  // the screen that does not open is reported
        // The aspect is not set here, so both story screens are made unreadable; whichever is
        // picked will fail to open.
        for (const char* name : {"OurStoryScreen", "OurStoryScreen_Windows"})
            m.extra[std::string("Prefabs/UIScreens/") + name] = "not a template";
        EXPECT_EQ(m.menu->UpdateResolution(), nullptr);
    }
    EXPECT_EQ(m.store.prefs->getInt("BadgeForWhyItsFree", 0), 0);
    EXPECT_TRUE(badge->activeSelf());

    // With the broken texts gone the same menu can open the story, which shows that the failed
    // attempt used nothing up.
    m.extra.clear();
    ASSERT_NE(m.menu->UpdateResolution(), nullptr);
    EXPECT_EQ(m.store.prefs->getInt("BadgeForWhyItsFree", 0), 1);
    EXPECT_FALSE(badge->activeSelf());
}

// ---- badges and hints ----

TEST(MainScreenBadges, TheOtherAppsBadgeCountsTheUnseenTabsAndHidesAtNone) {
    MenuRun m;
    m.boot();
    engine::Object* badge = m.find("UICanvas/MainScreen/btn-MoreApps/Badge");
    auto shown = [&] { return badge->find("Text")->getComponent<engine::Text>()->text; };
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(shown(), "2");
    ASSERT_TRUE(m.store.prefs->setInt("BadgeForMoreAppChild", 0));
    MultiUserController::onMoreAppData->raise();
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(shown(), "1");
    ASSERT_TRUE(m.store.prefs->setInt("BadgeForMoreAppParent", 0));
    MultiUserController::onMoreAppData->raise();
    EXPECT_FALSE(badge->activeSelf());
}

TEST(MainScreenBadges, TheOtherAppsButtonFollowsTheChildsOption) {
    MenuRun m;
    m.boot();
    engine::Object* button = m.find("UICanvas/MainScreen/btn-MoreApps");
    EXPECT_TRUE(button->activeSelf());
    // As with the mode buttons, "1" hides and "0" shows.
    ASSERT_TRUE(MultiUserController::Instance()->SetCurrentChildValue("isMoreApps", "1", false));
    MultiUserController::onMoreAppData->raise();
    EXPECT_FALSE(button->activeSelf());
}

// The hand needs all its conditions at once. Each refusing row breaks a single one: the rows with
// a preference or a played mode use launch 4, which is even, so the launch count cannot be what
// hides the hand.
TEST(MainScreenHints, TheSettingsHandOnlyOnAnEvenLaunchOfAParentWhoNeverRatedOrOpenedSettings) {
    struct Case {
        const char* what;
        int launch;
        const char* pref;  // set to 1 before the launch
        bool modePlayed;
        bool hand;
    };
    const Case cases[] = {
        {"even launch, nothing done yet", 2, nullptr, false, true},
        {"odd launch", 3, nullptr, false, false},
        {"after a star rating below five", 4, "DisLikeCounter", false, false},
        {"after the rating opener ran", 4, "RateUsDone", false, false},
        {"after the settings were opened", 4, "IsSettingScreenOpenAnyTime", false, false},
        {"after a mode was started in this run", 4, nullptr, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRun m;
        // The launch count is copied into the hook, and hook and preference are both set before
        // the load, so the start step already sees them.
        ProfileLinks::launchCountForInitalHelp = [launch = c.launch] { return launch; };
        if (c.pref) {
            ASSERT_TRUE(m.store.prefs->setInt(c.pref, 1));
        }
        m.load();
        m.frame();
        // Set after the start step and before the help decision at 0.5 s, which is why the test
        // does not use boot here.
        m.menu->isAnyModePlay = c.modePlayed;
        m.run(1.0);  // the help decision at 0.5 s, the hand 0.1 s after
        EXPECT_EQ(m.find("UICanvas/MainScreen/SettingScreenHandClick")->activeSelf(), c.hand);
    }
}

// The same object is moved from anchor to anchor. Spaces around a name are ignored, and an unknown
// name such as "Main_Left" changes nothing, so the lion stays at the bottom anchor.
TEST(MainScreenCharacters, TheWalkOnsArePlacedAtTheirNamedAnchorsOnly) {
    MenuRun m;
    m.boot();
    engine::Object* lion = m.e.stage().createObject("Lion");
    m.menu->characterDisplayInMainScreen(lion, " Main_Right ");
    EXPECT_EQ(lion->parent(), m.find("UICanvas/MainScreen/Spine_RightSide"));
    m.menu->characterDisplayInMainScreen(lion, "Bottom_Character");
    EXPECT_EQ(lion->parent(), m.find("UICanvas/MainScreen/Spine_Bottom"));
    m.menu->characterDisplayInMainScreen(lion, "Main_Left");
    EXPECT_EQ(lion->parent(), m.find("UICanvas/MainScreen/Spine_Bottom"));
}

}  // namespace
