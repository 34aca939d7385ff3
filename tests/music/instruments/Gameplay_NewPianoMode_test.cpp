// The music room played as a child plays it: the app booted headless into the piano, with the
// mixer's record of what sounded.
#include "music/instruments/Gameplay_NewPianoMode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "engine/io/Files.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Mixer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/profiles/ChildSettingsFile.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/screens/StackManager.h"
#include "foundation/storage/XMLParser.h"
#include "music/instruments/DrumHandler.h"
#include "music/instruments/InstrumentSupport.h"
#include "music/instruments/PianoNotesHandler.h"
#include "tests/support/AppHarness.h"

namespace {

class MusicRoom : public ::testing::Test {
  protected:
    explicit MusicRoom(bool keyboardDevice = false)
        : keyboardDevice_(keyboardDevice), h{options(keyboardDevice)} {}
    static app::AppOptions options(bool keyboardDevice) {
        app::AppOptions o;
        o.headless = true;
        o.keyboard = keyboardDevice;
        return o;
    }
    bool keyboardDevice_;
    testsupport::AppHarness h;

    void SetUp() override {
        ASSERT_TRUE(h.boot());
        h.run(16);
        if (keyboardDevice_) {
            ASSERT_TRUE(h.key("Space"));  // closes the keyboard help of every launch
            h.run(1);
        }
        ASSERT_TRUE(h.tap("MainScreen/GameplayModes/PianoMode"));
        h.run(4);
        ASSERT_TRUE(Gameplay_NewPianoMode::Instance->get());
        mixer().clearEvents();
    }

    engine::Mixer& mixer() { return engine::AudioSource::mixerOf(h.engine()); }
    // The instrument clips started since the last clear, in order.
    std::vector<std::string> notes() {
        // Only Start events whose clip name holds an underscore count, as in Piano_C4; a clip
        // named without one is left out of the comparison.
        std::vector<std::string> out;
        for (const auto& e : mixer().events())
            if (e.kind == engine::MixerEventKind::Start && e.clip.find('_') != std::string::npos)
                out.push_back(e.clip);
        return out;
    }
    engine::Object* find(const std::string& path) { return h.engine().stage().findPath(path); }
    std::string child(const char* key) {
        return MultiUserController::Instance()->GetCurrentChildValueString(key);
    }
};

TEST_F(MusicRoom, SlidingAcrossThePianoPlaysEveryKeyInOrder) {
    // One continuous drag has to sound the keys it starts and ends on as well as the six between
    // them.
    ASSERT_TRUE(h.app().drag("Key_0", "Key_7", 0.5));
    h.run(0.2);
    EXPECT_EQ(notes(), (std::vector<std::string>{"Piano_C4", "Piano_D4", "Piano_E4", "Piano_F4",
                                                 "Piano_G4", "Piano_A4", "Piano_B4", "Piano_C5"}));
}

// The trace names a key's sparkle where a screenshot of the same run shows it: inside the key.
TEST_F(MusicRoom, AKeysSparkleIsTracedInsideTheKeyInWindowPixels) {
    std::vector<std::string> lines;
    engine::Trace::lines().join([&](const std::string& line) { lines.push_back(line); }, this);
    ASSERT_TRUE(h.tap("Key_0"));
    h.run(0.1);
    engine::Trace::lines().leaveAll(this);
    int x = -1, y = -1;
    for (const auto& line : lines)
        if (std::sscanf(line.c_str(), "effect: NotePress at (%d, %d)", &x, &y) == 2) break;
    ASSERT_GE(x, 0) << "no NotePress line";
    const engine::Rect key = engine::screenRect(find("Key_0"));
    const engine::Vec2 topLeft =
        engine::Screen::toWindowPixels(h.engine(), {key.x, key.y + key.height});
    EXPECT_GE(x, topLeft.x);
    EXPECT_LE(x, topLeft.x + key.width);
    EXPECT_GE(y, topLeft.y);
    EXPECT_LE(y, topLeft.y + key.height);
}

TEST_F(MusicRoom, TwoKeysEnteredInOneFrameBothSound) {
    // Raising the event directly puts both keys in the same frame, with no finger movement between
    // them.
    PianoNotesHandler::OnBtnPlay->raise(0);
    PianoNotesHandler::OnBtnPlay->raise(2);
    PianoNotesHandler::OnBtnPlay->raise(99);  // no clip: silent
    h.run(0.1);
    EXPECT_EQ(notes(), (std::vector<std::string>{"Piano_C4", "Piano_E4"}));
}

TEST_F(MusicRoom, APanelIsMadeOnceAndShownBehindTheBook) {
    ASSERT_EQ(find("Guitar"), nullptr);
    ASSERT_TRUE(h.tap("Tab-Guitar"));
    h.run(0.5);
    EXPECT_EQ(find("Guitar"), nullptr) << "shown before the book has closed";
    EXPECT_TRUE(find("Piano"));
    // The book is still closing at 0.5 s and the new panel is up by 0.9 s, so the swap has to fall
    // between the two checks.
    h.run(0.4);
    // This pointer is kept for the later comparison: coming back to the guitar must find the very
    // same object, not a new one under the same name.
    engine::Object* guitar = find("Guitar");
    ASSERT_TRUE(guitar);
    EXPECT_EQ(find("Piano"), nullptr);
    EXPECT_EQ(child("SelectedInstrumentBtnName"), "Tab-Guitar");
    h.run(3);
    ASSERT_TRUE(h.tap("Tab-Piano"));
    h.run(3);
    ASSERT_TRUE(h.tap("Tab-Guitar"));
    h.run(3);
    EXPECT_EQ(find("Guitar"), guitar) << "made a second guitar";
    ASSERT_TRUE(h.tap("GuitarString_0"));
    h.run(0.1);
    // The list covers everything since SetUp, so it also shows that three tab changes sounded no
    // instrument clip.
    EXPECT_EQ(notes(), std::vector<std::string>{"Guitar_E2"});
}

TEST_F(MusicRoom, HoldingTheLockToggledOnlyAfterThreeAndAHalfSeconds) {
    struct Case {
        double seconds;
        const char* lock;
    };
    // The two holds sit 0.1 s either side of the 3.5 s limit. The longer one comes last because
    // the check after the loop needs the room left locked.
    for (Case c : {Case{3.4, "0"}, Case{3.6, "1"}}) {
        SCOPED_TRACE(c.seconds);
        (void)MultiUserController::Instance()->SetCurrentChildValue("IsInstrumentLock", "0", true);
        // The lock lives both in the child's stored values and in the room's own flag, so both are
        // reset for each case to start unlocked.
        Gameplay_NewPianoMode::Instance->get()->IsInstrumentLock = false;
        h.run(2);
        ASSERT_TRUE(h.app().hold("Btn_Lock", c.seconds));
        h.run(0.1);
        EXPECT_EQ(child("IsInstrumentLock"), c.lock);
        h.run(2);
    }
    // Locked: another tab only shows the notice.
    ASSERT_TRUE(h.tap("Tab-Drums"));
    h.run(1);
    EXPECT_EQ(find("Drums"), nullptr);
    EXPECT_TRUE(find("Toast_Lock"));
}

// A lock toggled while the disk refuses writes is not lost: it holds and is toasted, since the
// change is kept and written with the next save or at quit (it is never toasted when the child's
// file is one the run may not write at all).
TEST_F(MusicRoom, ALockWhoseSaveFailedHoldsAndReachesTheFileOnceTheDiskWorks) {
    h.run(2);
    engine::Files* files = h.engine().service<engine::Files>();
    ASSERT_TRUE(files);
    files->setFaultForTests(engine::Fault::FailWrite);
    engine::LogCapture log;
    ASSERT_TRUE(h.app().hold("Btn_Lock", 3.6));
    h.run(0.1);
    EXPECT_TRUE(Gameplay_NewPianoMode::Instance->get()->IsInstrumentLock);
    EXPECT_EQ(child("IsInstrumentLock"), "1");
    EXPECT_NE(find("Toast_Lock"), nullptr) << "the toast says locked";
    EXPECT_TRUE(log.contains("kept to be written again")) << log.text();
    const auto stored = [&] {
        auto document =
            XMLParser::ParseXML("Child 1.xml", XMLParser::FileLocation::PersistantResource, true,
                                XMLParser::kNoDirectory);
        return document ? ChildSettingsFile::value(*document, "IsInstrumentLock") : std::nullopt;
    };
    EXPECT_EQ(stored(), "0") << "the disk still refuses";

    files->setFaultForTests(engine::Fault::None);
    h.engine().quit(0);
    EXPECT_EQ(stored(), "1") << "written at quit";
}

TEST_F(MusicRoom, DrumsSoundOnPressNotOnSlide) {
    (void)h.tap("Tab-Drums");
    h.run(3);
    mixer().clearEvents();
    ASSERT_TRUE(h.tap("Drum_Snare/Img-Center"));
    ASSERT_TRUE(h.tap("Pedal/PedalStep"));
    ASSERT_TRUE(h.app().drag("Drum_Floor/Img-Center", "Drum_Kick/Img-Center", 0.3));
    h.run(0.2);
    // Drums_Kick comes from the pedal. The drag sounds only Drums_Floor, where the finger went
    // down; sliding onto the kick drum adds no second Drums_Kick.
    EXPECT_EQ(notes(), (std::vector<std::string>{"Drums_Snare", "Drums_Kick", "Drums_Floor"}));
}

TEST_F(MusicRoom, HarpStringsSoundEveryEntryButBurstOncePerCooldown) {
    (void)h.tap("Tab-Harp");
    h.run(3);
    mixer().clearEvents();
    // A finger back and forth over two strings: each is entered three times within a second.
    ASSERT_TRUE(h.app().drag("HarpString_4", "HarpString_5", 0.2));
    ASSERT_TRUE(h.app().drag("HarpString_5", "HarpString_4", 0.2));
    ASSERT_TRUE(h.app().drag("HarpString_4", "HarpString_5", 0.2));
    h.run(0.1);
    // The three drags read as G4 A4, then A4 G4, then G4 A4: a string sounds again when a new drag
    // begins on it, so six notes stand against two bursts.
    EXPECT_EQ(notes(), (std::vector<std::string>{"Harp_G4", "Harp_A4", "Harp_A4", "Harp_G4",
                                                 "Harp_G4", "Harp_A4"}));
    engine::Object* holder = find("Harp/Notes");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->childCount(), 2) << "one burst per string within its 1.5 s";
    h.run(2);
    EXPECT_EQ(holder->childCount(), 0) << "particle copies pile up";
}

// Parts that cannot sound stay silent but keep their looks, and each names itself once however
// often it is touched.
TEST_F(MusicRoom, PartsThatCannotSoundAreSilentAndLoggedOnce) {
    // The capture has to exist before the first touch, since the test counts how often each name
    // is logged.
    engine::LogCapture log;
    // Backing-track buttons whose digit names track 0 or one past the three tracks.
    find("Piano/Tracks/MusicTrack1")->setName("MusicTrack0");
    // The digit is read from the button's name, so renaming is enough to point a button at a track
    // that does not exist.
    find("Piano/Tracks/MusicTrack2")->setName("MusicTrack4");
    for (const char* button : {"MusicTrack0", "MusicTrack4", "MusicTrack0", "MusicTrack4"}) {
        ASSERT_TRUE(h.tap(button));
        h.run(0.7);  // past the 0.5 s a track press closes input for
    }
    // A drum whose kit has lost its audio source.
    (void)h.tap("Tab-Drums");
    h.run(3);
    // Only the kit's audio source is removed; the drums stay in place and can still be touched.
    engine::Component::destroy(find("Drums")->getComponent<engine::AudioSource>());
    h.run(0.1);
    mixer().clearEvents();
    engine::Object* snare = find("Drum_Snare");
    ASSERT_TRUE(snare);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(h.tap("Drum_Snare/Img-Center"));
        // The scale is read 0.05 s into the bounce, while the drum is still shrunk; the longer
        // wait after it lets the drum settle before the second hit.
        h.run(0.05);
        EXPECT_LT(snare->transform().localScale.x, 0.999f) << "the drum no longer bounces";
        h.run(0.5);
    }
    EXPECT_EQ(notes(), std::vector<std::string>{});
    for (const char* name : {"MusicTrack0", "MusicTrack4", "Drum_Snare"}) {
        SCOPED_TRACE(name);
        const std::string& text = log.text();
        const size_t first = text.find(name);
        ASSERT_NE(first, std::string::npos);
        // Searching again from one past the first match proves the name occurs exactly once in the
        // whole captured log, so an unrelated message naming the same object would fail this too.
        EXPECT_EQ(text.find(name, first + 1), std::string::npos) << text;
    }
}

// A panel that cannot be made (here an active object already holds its name) leaves the room on
// the instrument it showed: its tab, highlight, backgrounds and panel; another tab still works.
TEST_F(MusicRoom, APanelThatCannotBeMadeKeepsTheShownInstrument) {
    engine::LogCapture log;
    // This object takes the name before the tab is touched, which is what stops the harp panel
    // from being made.
    h.engine().stage().createObject("Harp");
    Gameplay_NewPianoMode* room = Gameplay_NewPianoMode::Instance->get();
    ASSERT_TRUE(h.tap("Tab-Harp"));
    h.run(1);
    // Gives the sprite path of a tab's highlight image, to compare with the room's Selected and
    // Deselected paths.
    auto ring = [&](const char* tab) {
        return find(std::string("Tabs/") + tab + "/ActiveImage")
            ->getComponent<engine::Image>()
            ->spritePath;
    };
    ASSERT_TRUE(room->Btn_CurrentInstrument.get());
    EXPECT_EQ(room->Btn_CurrentInstrument->objectName(), "Tab-Piano");
    EXPECT_EQ(ring("Tab-Piano"), room->Selected);
    EXPECT_EQ(ring("Tab-Harp"), room->Deselected);
    EXPECT_EQ(find("PianoMode_New/BG")->getComponent<engine::Image>()->spritePath,
              "Sprites/Music/BG_Piano");
    EXPECT_EQ(room->Contain_CurrentInstrument.get(), find("Piano"));
    EXPECT_TRUE(find("Piano")->activeInHierarchy());
    // The stored choice must stay on the piano too, not only what is on screen.
    EXPECT_EQ(child("SelectedInstrumentBtnName"), "Tab-Piano");
    EXPECT_TRUE(log.contains("Tab-Harp")) << log.text();
    h.run(2);
    ASSERT_TRUE(h.tap("Tab-Guitar"));
    h.run(1);
    EXPECT_TRUE(find("Guitar"));
    EXPECT_EQ(child("SelectedInstrumentBtnName"), "Tab-Guitar");
}

// On a keyboard device a tab answers its own click (a tap or Return), not the pointer-down of
// touch devices: every instrument can be reached, and a locked room shows its notice.
class KeyboardMusicRoom : public MusicRoom {
  protected:
    KeyboardMusicRoom() : MusicRoom(true) {}
    bool started(const std::string& clip) {
        for (const auto& e : mixer().events())
            if (e.kind == engine::MixerEventKind::Start && e.clip == clip) return true;
        return false;
    }
};

TEST_F(KeyboardMusicRoom, EveryTabChangesTheInstrumentUnlessLocked) {
    struct Case {
        const char* tab;
        const char* panel;
    };
    const Case tabs[] = {
        {"Tab-Guitar", "Guitar"},       {"Tab-Harp", "Harp"},           {"Tab-Violin", "Violin"},
        {"Tab-Xylophone", "Xylophone"}, {"Tab-Saxophone", "Saxophone"}, {"Tab-Trumpet", "Trumpet"},
        {"Tab-Drums", "Drums"},         {"Tab-PianoBW", "PianoBW"},     {"Tab-Piano", "Piano"}};
    for (const Case& c : tabs) {
        SCOPED_TRACE(c.tab);
        mixer().clearEvents();
        ASSERT_TRUE(h.tap(c.tab));
        h.run(3);
        EXPECT_EQ(child("SelectedInstrumentBtnName"), c.tab);
        engine::Object* panel = find(c.panel);
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->activeInHierarchy());
        EXPECT_TRUE(started("ButtonClick"));
    }
    Gameplay_NewPianoMode::Instance->get()->IsInstrumentLock = true;
    ASSERT_TRUE(h.tap("Tab-Guitar"));
    h.run(0.5);
    EXPECT_EQ(child("SelectedInstrumentBtnName"), "Tab-Piano");
    engine::Object* toast = find("Toast_Lock");
    ASSERT_TRUE(toast);
    EXPECT_TRUE(toast->activeInHierarchy());
}

// Every instrument plays from the arrows and Return alone: down from the tabs reaches the
// panel's first part, Return sounds it, right moves to the next part, and the backing tracks
// and the drums are reached the same way.
TEST_F(KeyboardMusicRoom, EveryInstrumentPlaysFromArrowsAndReturn) {
    struct Case {
        const char* tab;
        const char* first;   // the clip of the panel's first part
        const char* second;  // and of the part right of it
    };
    const Case cases[] = {
        {"Tab-Piano", "Piano_C4", "Piano_D4"},
        {"Tab-Guitar", "Guitar_E2", "Guitar_A2"},
        {"Tab-Harp", "Harp_", "Harp_"},
        {"Tab-Violin", "Violin_", "Violin_"},
        {"Tab-Saxophone", "Saxophone_", "Saxophone_"},
        {"Tab-Trumpet", "Trumpet_", "Trumpet_"},
        {"Tab-Xylophone", "Xylophone_", "Xylophone_"},
        {"Tab-Drums", "Drums_", "Drums_"},
        {"Tab-PianoBW", "Piano", "Piano"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(h.tap(c.tab));
        h.run(3);
        ASSERT_EQ(child("SelectedInstrumentBtnName"), c.tab);
        mixer().clearEvents();
        ASSERT_TRUE(h.key("DownArrow"));
        ASSERT_TRUE(h.key("Return"));
        h.run(0.5);
        ASSERT_TRUE(h.key("RightArrow"));
        ASSERT_TRUE(h.key("Return"));
        h.run(0.5);
        const std::vector<std::string> played = notes();
        ASSERT_EQ(played.size(), 2u) << ::testing::PrintToString(played);
        EXPECT_EQ(played[0].rfind(c.first, 0), 0u) << played[0];
        EXPECT_EQ(played[1].rfind(c.second, 0), 0u) << played[1];
        ASSERT_TRUE(h.key("UpArrow"));  // back to the tab row
        h.run(0.5);
    }
    // The backing tracks lie below the colour piano's keys.
    ASSERT_TRUE(h.tap("Tab-Piano"));
    h.run(3);
    mixer().clearEvents();
    for (const char* k : {"DownArrow", "DownArrow", "Return"}) ASSERT_TRUE(h.key(k));
    h.run(0.5);
    EXPECT_EQ(notes(), std::vector<std::string>{"Piano_Track1"});
}

// The lock asks the parental gate on a keyboard device; while the gate is up the room's keys
// do nothing, and once it closes they play again from where the focus was.
TEST_F(KeyboardMusicRoom, TheRoomsKeysPauseUnderTheGateAndComeBack) {
    for (const char* k : {"DownArrow", "DownArrow", "DownArrow"}) ASSERT_TRUE(h.key(k));
    h.run(0.2);
    ASSERT_TRUE(h.key("Return"));  // the lock, below the keys and the tracks
    h.run(1);
    ASSERT_EQ(StackManager::Instance()->GetPeekScreenName(), "ParentSectionPopUp");
    auto* navigation = find("PianoMode_New")->getComponent<ExplicitKeyboardNavigation>();
    ASSERT_TRUE(navigation);
    EXPECT_FALSE(navigation->enabled());
    ASSERT_TRUE(h.key("Escape"));
    h.run(2);
    ASSERT_EQ(StackManager::Instance()->GetPeekScreenName(), "GamePlay");
    EXPECT_TRUE(navigation->enabled());
    engine::Object* focus = engine::EventSystem::ensure(h.engine()).currentSelectedGameObject();
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus->name(), "Btn_Lock") << "the focus comes back where it was";
    mixer().clearEvents();
    for (const char* k : {"UpArrow", "UpArrow", "Return"}) ASSERT_TRUE(h.key(k));
    h.run(0.5);
    EXPECT_EQ(notes(), std::vector<std::string>{"Piano_C4"});
}

// The index is the exact place where the digit must stand. In Xylophone_Bar_3 that is 14, while
// index 10 in MusicTrack is one past its last letter and gives none, as does an empty name at 0.
TEST(InstrumentNames, DigitsAtTheirPlace) {
    struct Case {
        const char* name;
        size_t index;
        int expected;  // -1: none
    };
    for (Case c : {Case{"MusicTrack1", 10, 1}, Case{"MusicTrack", 10, -1},
                   Case{"MusicTrackX", 10, -1}, Case{"Note_7", 5, 7}, Case{"Valve2", 5, 2},
                   Case{"Xylophone_Bar_3", 14, 3}, Case{"", 0, -1}}) {
        SCOPED_TRACE(c.name);
        auto d = instruments::digitAt(c.name, c.index);
        // No digit can be -1, so it can stand for an empty result in the table.
        EXPECT_EQ(d ? *d : -1, c.expected);
    }
}

}  // namespace
