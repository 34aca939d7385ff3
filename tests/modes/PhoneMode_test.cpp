/*
 * Plays the toy phone inside a booted app and checks it against the clock. PhonePlay boots the
 * harness, enters the phone from the main menu and stores trace lines with the time they arrived;
 * a test then taps object paths, steps frames to an instant it has worked out, and compares the
 * sounds, pulses and panels found there. enter() has to come first, because the harness and the
 * phone pointer are empty until it has run. Expected times are sums of the phone's delays counted
 * from the frame in which a tap was released. The two animal list tests do without PhonePlay and
 * check the list's data and its parser.
 */
#include "modes/phone/PhoneMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/rhymes/RhymesAssetBundleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "engine/delivery/PackFaultRule.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/media/AudioSource.h"
#include "engine/services/FakeVibrator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/BackgroundMusicController.h"
#include "foundation/input/InputController.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/screens/AdultAccess.h"
#include "foundation/screens/StackManager.h"
#include "modes/phone/BatteryBar.h"
#include "modes/phone/NetworkBar.h"
#include "modes/phone/PhoneModeImageScriptable.h"
#include "shell/MainScreen.h"
#include "tests/support/AppHarness.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// Two frames of 1/60 s are 0.033 s, so this tolerance forgives an event that lands up to two
// frames from its computed time, but not three (0.05 s).
constexpr double kNear = 0.04;  // two frames
constexpr double kRing = 1.5;   // the ring-back tunes
constexpr double kTone = 2.0;   // the ringtones

// What enter() may vary before the app starts. With vibration "0" the phone pulses, with "1" it
// does not. The screen size takes effect just when height is greater than width; the zero defaults
// leave the harness's own screen in place.
struct PhoneSetup {
    bool keyboard = false;
    bool sound = true;
    std::string vibration = "0";  // the child's "isFireworkVibration"
    std::string playableRhymes;   // "UserEnableRhymesBundleIdToPlay", when set
    std::vector<std::string> packFaults;
    int width = 0, height = 0;  // a portrait screen when set
};

// A trace line with the engine clock's time, in seconds, at the moment it arrived; times in one
// run can be subtracted from each other.
struct Heard {
    double at;
    std::string line;
};

// The toy phone entered from the main menu, on a touch device unless asked otherwise; it
// keeps every trace line (sounds, effects, vibrations) with its time.
struct PhonePlay {
    // Each enter() replaces this with a new app, so objects found in the earlier one must not be
    // used afterwards.
    std::unique_ptr<testsupport::AppHarness> harness;
    // Shared with the engine's services, so a test can read the pulses the phone sent; it outlives
    // the single harness and enter() empties it.
    std::shared_ptr<engine::FakeVibrator> vibrator = std::make_shared<engine::FakeVibrator>();
    // Borrowed from PhoneMode::Instance and null until enter() has seen the phone appear.
    PhoneMode* phone = nullptr;
    double phoneStartedAt = 0;  // the frame the phone was made in
    std::vector<Heard> heard;
    // Resource path to text, handed to the harness before boot; entries added after enter() have
    // no effect on that run.
    std::map<std::string, std::string> served;

    testsupport::AppHarness& h() { return *harness; }
    engine::Engine& e() { return h().engine(); }
    double now() { return e().clock().time(); }
    void run(double s) { h().run(s); }
    // Steps whole frames, so it stops on the first frame at or after t, up to 1/60 s late. The
    // 1e-9 keeps rounding in the summed clock from costing an extra frame. A time already past
    // returns at once.
    void runTo(double t) {
        while (now() < t - 1e-9) e().step(kFrame);
    }
    // Returns with the clock one frame past the release, which is why tests take now() - kFrame as
    // the time of the tap. A failed assertion here leaves this helper but does not end the calling
    // test.
    void tap(const std::string& path) {
        engine::Status s = h().tap(path);
        ASSERT_TRUE(s) << path << ": " << s.error().message;
    }
    engine::Object* find(const std::string& path) { return e().stage().findPath(path); }
    // Searches from the phone's own object, so paths begin with "Phone/"; before enter() it gives
    // null instead of failing.
    engine::Object* at(const std::string& path) {
        return phone ? phone->object()->find(path) : nullptr;
    }
    // Needs the object and its ancestors to be active, so a panel inside a hidden tab counts as
    // hidden. A path that finds nothing gives false too.
    bool shown(const std::string& path) {
        engine::Object* o = at(path);
        return o && o->activeInHierarchy();
    }

    // The order matters: served files and services go in before boot, the child's settings after
    // it because they need the running singletons, and the phone is opened last so that it starts
    // with those settings. On return the phone accepts input and the recordings are empty.
    void enter(PhoneSetup setup = PhoneSetup()) {
        app::AppOptions options;
        options.keyboard = setup.keyboard;
        for (const std::string& f : setup.packFaults) {
            auto rule = engine::PackFaultRule::parse(f);
            ASSERT_TRUE(rule);
            options.packFaults.push_back(*rule);
        }
        harness = std::make_unique<testsupport::AppHarness>(options);
        for (auto& [path, text] : served) h().serve(path, text);
        // The setup is captured by value, so the callback does not depend on this function's
        // parameter when the harness calls it.
        h().configureServices() = [this, setup](engine::Engine& en) {
            en.services().set<engine::Vibrator>(vibrator);
            // The window's screen once the phone has turned it upright.
            if (setup.height > setup.width)
                en.services()
                    .set(std::make_shared<engine::Screen>())
                    ->setSize(setup.width, setup.height);
            // Stored before the menu and the phone are reached; with an empty string nothing is
            // written and the preference keeps its default.
            if (!setup.playableRhymes.empty())
                if (auto* prefs = en.service<engine::Preferences>())
                    (void)prefs->setString(RhymesAssetBundleManager::kPlayableIdsKey,
                                           setup.playableRhymes);
        };
        engine::Status booted = h().boot();
        ASSERT_TRUE(booted) << booted.error().message;
        // Joined after boot, so lines traced during boot are not recorded. The time is read when
        // the line arrives, which gives sounds their frame.
        engine::Trace::lines().join(
            [this](const std::string& line) {
                heard.push_back({now(), line});
            },
            this);
        // Gives the app time to reach the main menu; the profile, audio and menu calls below use
        // instances that must exist by then.
        run(6);
        if (setup.keyboard) {
            ASSERT_TRUE(h().key("Space"));  // the keyboard help's "any key"
            run(1);
        }
        ASSERT_TRUE(MultiUserController::Instance()->SetCurrentChildValue("isFireworkVibration",
                                                                          setup.vibration, false));
        if (!setup.sound) {
            ASSERT_TRUE(AudioManager::Instance()->SetSoundStatus(false));
        }
        // An upright screen set from the start lays the menu out upright too, where other
        // buttons may lie over the phone's: its launcher is called as its tap would.
        if (setup.height > setup.width) {
            ASSERT_TRUE(MainScreen::Instance->get());
            MainScreen::Instance->get()->OnPhoneModeClicked(
                find("MainScreen/GameplayModes/PhoneMode"));
        } else {
            tap("MainScreen/GameplayModes/PhoneMode");
        }
        // Looks before each step and stops in the frame the phone appears, giving up after 600
        // frames, which is 10 s.
        for (int i = 0; i < 600 && !(phone = PhoneMode::Instance->get()); ++i) e().step(kFrame);
        ASSERT_TRUE(phone);
        // Taken before the waits below, because the status bars count their first change from the
        // phone's start and not from the end of enter().
        phoneStartedAt = now();
        // The book opens and input reopens; the first tab is shown 0.5 s after start.
        for (int i = 0; i < 600 && !InputController::canInput(); ++i) e().step(kFrame);
        run(0.6);
        // Drops the sounds of the menu and the opening, so that tests can count sounds from zero.
        heard.clear();
        vibrator->pulses.clear();
    }

    // Compares the whole line: "sound: Monkey_Voice" does not count "sound: Monkey_Voice_Phone".
    // The times come out in the order heard.
    std::vector<double> times(const std::string& line) const {
        std::vector<double> out;
        for (const Heard& x : heard)
            if (x.line == line) out.push_back(x.at);
        return out;
    }
    // Searching backwards from position 0 can match just at the start of the line, so this is a
    // prefix test. It serves where the tune is one of several, such as any "sound: RingBack_"
    // line.
    std::vector<double> startingWith(const std::string& prefix) const {
        std::vector<double> out;
        for (const Heard& x : heard)
            if (x.line.rfind(prefix, 0) == 0) out.push_back(x.at);
        return out;
    }
    // Animal names in key order, taken from the pictures, so entry 4 belongs to Key_4. Hidden keys
    // are included; use shownKeypad() when the list has fewer than nine animals.
    std::vector<std::string> keypad() const {
        std::vector<std::string> out;
        for (auto& ref : phone->lstAnimalBtnImg) out.push_back(PhoneMode::pictureName(ref.get()));
        return out;
    }
    std::vector<std::string> shownKeypad() const {
        std::vector<std::string> out;
        for (auto& ref : phone->lstAnimalBtnImg)
            if (ref.get() && ref.get()->object()->activeInHierarchy())
                out.push_back(PhoneMode::pictureName(ref.get()));
        return out;
    }
    // The voice used in animal calls: the monkey speaks with its phone clip, the others with the
    // plain one.
    std::string voiceName(const std::string& animal) const {
        return animal == "Monkey" ? "Monkey_Voice_Phone" : animal + "_Voice";
    }
    // Expected times are built from the real clip length, so they follow the recording. A missing
    // clip gives 0, which would make two answers look simultaneous; callers that depend on it
    // should check the length first.
    double voiceLength(const std::string& animal) const {
        auto clip =
            BackgroundMusicController::cached()->GetAssetBundleSoundForVoice(voiceName(animal));
        return clip ? clip->length() : 0;
    }
    // Gives the phone another animal list: `n` animals "A01"… with pictures named after them.
    void useAnimals(int n) {
        // The list is written as XML and parsed like a shipped one. The parser wants a picture's
        // last path part to equal the animal's name, hence "On/A01" for A01. Names have two
        // digits: ten animals run from A01 to A10.
        std::string text = "<PhoneModeImageScriptable>";
        std::vector<std::string> names;
        for (int i = 1; i <= n; ++i) {
            const std::string name = (i < 10 ? "A0" : "A") + std::to_string(i);
            names.push_back(name);
            text += "<List_AnimalDetail AnimalName=\"" + name + "\" enable_AnimalImage=\"On/" +
                    name + "\" disable_AnimalImage=\"Off/" + name + "\"/>";
        }
        text += "</PhoneModeImageScriptable>";
        auto asset = PhoneModeImageScriptable::parse(text, "test");
        ASSERT_TRUE(asset);
        phone->Animal_ImgScriptable = *asset;
        // AnimalNames is the pool that deals draw from, so this also makes the pool full again.
        // The keypad keeps its old animals until the test calls SetAnimalMode().
        phone->AnimalNames = phone->List_MainAnimals = phone->NumberAnimalNames = names;
    }
};

// Each test gets its own PhonePlay, so recordings, served files and the vibrator do not carry over
// from one test to the next.
class Phone : public ::testing::Test, public PhonePlay {};

// ---- the animal list ----

TEST(PhoneAnimalList, TheShippedListIsTheTablesPhoneAnimalsWithTheirPicturesAndVoices) {
    // Boots the app without entering the phone: the resources and the music controller are enough
    // to look up pictures and clips.
    testsupport::AppHarness harness;
    ASSERT_TRUE(harness.boot());
    harness.run(6);
    auto asset = PhoneModeImageScriptable::load("Prefabs/GameMode/PhoneMode/Animals");
    ASSERT_TRUE(asset) << asset.error().message;
    const std::set<std::string> expected{"Cow",     "Dog",  "Cat",    "Horse", "Pig",      "Sheep",
                                         "Rooster", "Lion", "Monkey", "Goat",  "Mouse",    "Duck",
                                         "Hen",     "Owl",  "Parrot", "Tiger", "Elephant", "Bear"};
    // A set would swallow a repeated animal, but the parser already refuses a list that names one
    // twice.
    std::set<std::string> names;
    auto* resources = harness.engine().service<engine::Resources>();
    BackgroundMusicController* music = BackgroundMusicController::cached();
    for (const List_AnimalDetail& d : (*asset)->lstAnimalData) {
        names.insert(d.AnimalName);
        EXPECT_TRUE(resources->resolve(d.enable_AnimalImage)) << d.enable_AnimalImage;
        EXPECT_TRUE(resources->resolve(d.disable_AnimalImage)) << d.disable_AnimalImage;
        // Both voices are needed: animal calls use "_Voice", except for the monkey, while the
        // animal keys of the rhyme screen and the monkey's call use "_Voice_Phone". The clip with
        // the bare name, checked below, is what a keypad key plays when tapped.
        for (const std::string& clip : {d.AnimalName + "_Voice", d.AnimalName + "_Voice_Phone"})
            EXPECT_TRUE(music->GetAssetBundleSoundForVoice(clip)) << clip;
        EXPECT_TRUE(music->GetAssetBundleSound(d.AnimalName)) << d.AnimalName;
    }
    EXPECT_EQ(names, expected);
}

TEST(PhoneAnimalList, AMalformedListIsAnErrorNamingTheFileAndLine) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"<Animals/>", "test.xml:1: the root is not PhoneModeImageScriptable"},
        {"<PhoneModeImageScriptable>\n<Animal/>\n</PhoneModeImageScriptable>",
         "test.xml:2: unknown element Animal"},
        {"<PhoneModeImageScriptable>\n\n<List_AnimalDetail enable_AnimalImage=\"P/Cow\"/>"
         "</PhoneModeImageScriptable>",
         "test.xml:3: an animal without AnimalName"},
        {"<PhoneModeImageScriptable>\n<List_AnimalDetail AnimalName=\"Cow\" "
         "enable_AnimalImage=\"P/Cow\" disable_AnimalImage=\"P/D/Cow\"/>\n"
         "<List_AnimalDetail AnimalName=\"Cow\" enable_AnimalImage=\"P/Cow\" "
         "disable_AnimalImage=\"P/D/Cow\"/></PhoneModeImageScriptable>",
         "test.xml:3: the animal Cow twice"},
        {"<PhoneModeImageScriptable>\n<List_AnimalDetail AnimalName=\"Cow\" "
         "enable_AnimalImage=\"P/Dog\" disable_AnimalImage=\"P/D/Cow\"/>"
         "</PhoneModeImageScriptable>",
         "test.xml:2: the picture 'P/Dog' is not named Cow"},
        {"<PhoneModeImageScriptable><List_AnimalDetail", "test.xml:1:"},
    };
    for (const Case& c : cases) {
        auto asset = PhoneModeImageScriptable::parse(c.text, "test.xml");
        ASSERT_FALSE(asset) << c.text;
        // Position 0 means the message begins with the expected text; anything after it may
        // differ.
        EXPECT_EQ(asset.error().message.rfind(c.says, 0), 0u) << asset.error().message;
    }
}

// ---- the deal ----

TEST_F(Phone, EighteenAnimalsShowEveryOneInTwoDealsAndTheThirdDrawsFromAllAgain) {
    enter();
    useAnimals(18);
    std::set<std::string> seen;
    for (int deal = 0; deal < 2; ++deal) {
        // A deal takes nine names out of the pool: 18 become 9, then 0, and the empty pool is
        // refilled to 18 within the same deal. The third deal takes it down to 9 again. Eighteen
        // different names over two deals prove that nobody came twice before everyone had come.
        phone->SetAnimalMode();
        const auto keys = keypad();
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 9u);
        seen.insert(keys.begin(), keys.end());
    }
    EXPECT_EQ(seen.size(), 18u);
    EXPECT_EQ(phone->AnimalNames.size(), 18u);  // refilled for the third deal
    phone->SetAnimalMode();
    EXPECT_EQ(phone->AnimalNames.size(), 9u);
}

TEST_F(Phone, ATenAnimalListDealsNineDistinctEvenWhenThePoolRunsDryMidDeal) {
    enter();
    useAnimals(10);
    // The first deal leaves one animal of ten, so the second runs out after a single draw and must
    // refill in the middle without dealing that animal again. Six deals pass through this more
    // than once.
    for (int deal = 0; deal < 6; ++deal) {
        phone->SetAnimalMode();
        const auto keys = keypad();
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 9u) << deal;
        // The call key calls the animal at position 0 until a key is tapped.
        EXPECT_EQ(phone->ClickedAnimalBtnName, keys[0]);
    }
}

TEST_F(Phone, WithFewerThanNineAnimalsTheExtraKeysHideAndCallersComeFromTheShownOnes) {
    enter();
    useAnimals(5);
    phone->SetAnimalMode();
    const auto shownKeys = shownKeypad();
    // Nine keys and five animals leave four keys hidden, and no animal is doubled to fill them.
    ASSERT_EQ(shownKeys.size(), 5u);
    EXPECT_EQ(std::set<std::string>(shownKeys.begin(), shownKeys.end()).size(), 5u);
    // Repeated to cover several choices of caller. With five animals a deal shows the same five,
    // so the names read once serve for all ten calls even though each decline deals again.
    for (int call = 0; call < 10; ++call) {
        // A caller rings 15 s after the deal; 0.1 s more puts the check just after the panel
        // appears.
        run(15.1);
        ASSERT_TRUE(shown("Phone/Screen/AnimalMode/calling_Animal_Panel"));
        EXPECT_NE(std::find(shownKeys.begin(), shownKeys.end(), phone->ClickedAnimalBtnName),
                  shownKeys.end())
            << phone->ClickedAnimalBtnName;
        tap("calling_Animal_Panel/Btn_DeclineCall");
        run(0.5);
        // Restarts the 15 s wait from here, so each round of the loop has the same timing.
        phone->SetAnimalMode();
    }
}

// ---- outgoing calls ----

TEST_F(Phone, TheCallKeyCallsTheFirstKeyBeforeAnyTapAndTheTappedAnimalAfter) {
    enter();
    const std::string first = keypad()[0];
    tap("Keypad_Animal_Panel/Btn_CallAnimal");
    // The call screen replaces the keypad 1 s after the call key. Until the animal answers, it
    // shows the picture from the Disabled folder.
    run(1.1);
    EXPECT_EQ(phone->ClickedAnimalBtnName, first);
    EXPECT_EQ(phone->callingImage.get()->spritePath,
              "Sprites/Gameplay/Animals_PhoneMode/Disabled/" + first);
    run(2);  // the call key keeps input closed for 3 s
    tap("Connected_AnimalCall_Panel/Btn_HangUpAnimal");
    run(1.5);
    // Read again after the hang-up, because returning to the keypad deals new animals and the
    // earlier names no longer match the keys.
    const std::string fifth = keypad()[4];
    tap("Keypad_Animal_Panel/Key_4");
    EXPECT_EQ(times("sound: " + fifth).size(), 1u);
    run(2);
    tap("Keypad_Animal_Panel/Btn_CallAnimal");
    run(1.1);
    EXPECT_EQ(phone->ClickedAnimalBtnName, fifth);
}

// The parameter is whether sound is on; the same call is timed both ways.
class PhoneSound : public ::testing::TestWithParam<bool>, public PhonePlay {};

TEST_P(PhoneSound, AnOutgoingCallRingsTwiceAnswersTwiceAndHangsUpOnItsOwnTimeline) {
    const bool sound = GetParam();
    PhoneSetup setup;
    setup.sound = sound;
    enter(setup);
    const std::string animal = keypad()[0];
    const double V = voiceLength(animal);
    // The two voices must lie clearly apart for their times to mean anything, and a missing clip,
    // with length 0, stops the test here.
    ASSERT_GT(V, 0.3);
    tap("Keypad_Animal_Panel/Btn_CallAnimal");
    const double t0 = now() - kFrame;  // the release frame
    // The first ring comes 1.2 s after the release. Two rings of 1.5 s, each followed by 0.7 s,
    // end at 5.6 s, and the animal answers 0.5 s later, at 6.1 s.
    const double connect = t0 + 1 + 0.2 + 2 * (kRing + 0.7) + 0.5;
    // The animal speaks twice with 0.1 s between, then 1 s passes before the keypad returns. A
    // voice of 1 s gives 3.1 s after the connection, or 9.2 s after the release.
    const double back = connect + V + 0.1 + V + 1.0;
    runTo(back - 0.1);
    EXPECT_TRUE(shown("Phone/Screen/AnimalMode/Connected_AnimalCall_Panel"));
    runTo(back + 0.1);
    EXPECT_TRUE(shown("Phone/Screen/AnimalMode/Keypad_Animal_Panel"));
    EXPECT_EQ(phone->received_Timer.get()->text, "00:00");
    // The panel checks above have run by now, so the silent run has already shown that the call
    // takes the same time without its sounds.
    if (!sound) {
        EXPECT_TRUE(startingWith("sound: ").empty());
        return;
    }
    const auto pickUp = times("sound: CallPickUp");
    const auto rings = startingWith("sound: RingBack_");
    const auto voices = times("sound: " + voiceName(animal));
    ASSERT_EQ(pickUp.size(), 1u);
    ASSERT_EQ(rings.size(), 2u);
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_NEAR(pickUp[0], t0, kNear);
    EXPECT_NEAR(rings[0], t0 + 1.2, kNear);
    EXPECT_NEAR(rings[1], rings[0] + kRing + 0.7, kNear);
    EXPECT_NEAR(voices[0], connect, kNear);
    EXPECT_NEAR(voices[1], voices[0] + V + 0.1, kNear);
    EXPECT_TRUE(times("sound: CallEnd").empty());  // the automatic hang-up is silent
}

// Runs the test once with sound off and once with it on.
INSTANTIATE_TEST_SUITE_P(SoundOnAndOff, PhoneSound, ::testing::Bool());

TEST_F(Phone, HangingUpWhileItRingsStopsTheRingAndTheAnimalNeverAnswers) {
    enter();
    const std::string animal = keypad()[0];
    tap("Keypad_Animal_Panel/Btn_CallAnimal");
    run(3.1);  // input opens again during the second ring
    tap("Connected_AnimalCall_Panel/Btn_HangUpAnimal");
    run(8);
    // The rings are due 1.2 s and 3.4 s after the call key and the hang-up comes soon after 3.1 s,
    // so the second one is never played. The 8 s wait passes 6.1 s, when the animal would have
    // answered.
    EXPECT_EQ(startingWith("sound: RingBack_").size(), 1u);
    EXPECT_TRUE(times("sound: " + voiceName(animal)).empty());
    // 0.5 s after the hang-up the keypad is back; the hang-up sound is heard once.
    EXPECT_EQ(times("sound: CallEnd").size(), 1u);
    EXPECT_TRUE(shown("Phone/Screen/AnimalMode/Keypad_Animal_Panel"));
}

TEST_F(Phone, TheTimerShowsOneSecondAtOnceAndTurnsTheMinute) {
    enter();
    phone->AUTO_CALL_TIME = 1000;
    run(15.5);
    phone->callTimer = 0;
    // An answered call has no end of its own: the timer runs as long as the child talks.
    phone->ClickedAnimalBtnName = keypad()[0];
    // Called by name, as the answer button's tap is not what is being tested; the caller is set
    // just before because the call needs an animal.
    phone->callMethod("AcceptIncomingCall");
    e().step(kFrame);
    // The first second is counted in the first frame, so the display runs one ahead of the time
    // elapsed: 58 s later it reads 00:59, and one more second turns the minute.
    EXPECT_EQ(phone->received_Timer.get()->text, "00:01");
    run(58);
    EXPECT_EQ(phone->received_Timer.get()->text, "00:59");
    run(1);
    EXPECT_EQ(phone->received_Timer.get()->text, "01:00");
    struct Case {
        float seconds;
        const char* text;
    };
    // Hours are dropped and the minutes start again: 3725 s is one hour and 125 s, shown as 02:05,
    // and exactly one hour shows 00:00.
    for (const Case& c : {Case{0, "00:00"}, Case{61, "01:01"}, Case{3599, "59:59"},
                          Case{3600, "00:00"}, Case{3725, "02:05"}})
        EXPECT_EQ(PhoneMode::timerText(c.seconds), c.text) << c.seconds;
}

// ---- incoming calls ----

TEST_F(Phone, AnAnimalCallsFifteenSecondsAfterTheDealOrTheLastTapButNotAfterTheCallKey) {
    enter();
    // A fresh deal gives the 15 s wait a known start; the one made while the phone opened began at
    // some time inside enter().
    phone->SetAnimalMode();
    const double dealt = now();
    runTo(dealt + 10);
    tap("Keypad_Animal_Panel/Key_2");
    const double tapped = now() - kFrame;
    // The tap about 10 s after the deal moved the call from 15 s to about 25 s, so nothing may
    // ring at the old time. The next two checks close in on the new time from 0.05 s either side.
    runTo(dealt + 15.1);
    EXPECT_FALSE(shown("Phone/Screen/AnimalMode/calling_Animal_Panel"));
    runTo(tapped + 14.95);
    EXPECT_FALSE(shown("Phone/Screen/AnimalMode/calling_Animal_Panel"));
    runTo(tapped + 15.05);
    EXPECT_TRUE(shown("Phone/Screen/AnimalMode/calling_Animal_Panel"));
    const std::string caller = phone->ClickedAnimalBtnName;
    const auto keys = keypad();
    EXPECT_NE(std::find(keys.begin(), keys.end(), caller), keys.end());
    EXPECT_EQ(phone->callingImage.get()->spritePath,
              "Sprites/Gameplay/Animals_PhoneMode/Disabled/" + caller);
    tap("calling_Animal_Panel/Btn_DeclineCall");
    run(1);
    heard.clear();
    runTo(now() + 10);
    tap("Keypad_Animal_Panel/Btn_CallAnimal");
    run(3.1);
    tap("Connected_AnimalCall_Panel/Btn_HangUpAnimal");
    run(0.2);
    // The call key cancelled the pending call; the hang-up's deal schedules the next one.
    EXPECT_TRUE(startingWith("sound: Ringtone_").empty());
}

TEST_F(Phone, TheRingRepeatsEveryRingtoneAndAHalfWithTwoPulsesARingUntilDeclined) {
    enter();
    phone->SetAnimalMode();
    const double called = now() + 15;
    // Rings start 0.5, 3.2 and 5.9 s after the call appears, one every 2.7 s. The run stops at 8.5
    // s, just before the fourth at 8.6 s, so exactly three are expected.
    runTo(called + 0.5 + 3 * (kTone + 0.7) - 0.1);
    ASSERT_TRUE(shown("Phone/Screen/AnimalMode/calling_Animal_Panel"));
    const auto rings = startingWith("sound: Ringtone_");
    ASSERT_EQ(rings.size(), 3u);
    for (std::size_t k = 0; k < rings.size(); ++k)
        EXPECT_NEAR(rings[k], called + 0.5 + k * (kTone + 0.7), kNear) << k;
    const auto pulses = startingWith("vibrate: 250 ms");
    ASSERT_EQ(pulses.size(), 2 * rings.size());
    // Pulses come in pairs, so ring k owns entries 2k and 2k + 1, sent 0.25 s and 1.0 s after the
    // ring begins.
    for (std::size_t k = 0; k < rings.size(); ++k) {
        EXPECT_NEAR(pulses[2 * k], rings[k] + 0.25, kNear);
        EXPECT_NEAR(pulses[2 * k + 1], rings[k] + 1.0, kNear);
    }
    const auto before = keypad();
    tap("calling_Animal_Panel/Btn_DeclineCall");
    const double declined = now() - kFrame;
    EXPECT_EQ(times("sound: CallEnd").size(), 1u);
    // The keypad returns 0.4 s after a decline; the two checks lie 0.05 s before and after that
    // moment.
    runTo(declined + 0.35);
    EXPECT_FALSE(shown("Phone/Screen/AnimalMode/Keypad_Animal_Panel"));
    runTo(declined + 0.45);
    EXPECT_TRUE(shown("Phone/Screen/AnimalMode/Keypad_Animal_Panel"));
    // Declining deals again, so the keys must not be the ones that were there before the call.
    EXPECT_NE(keypad(), before);
    const std::size_t ringsSoFar = startingWith("sound: Ringtone_").size();
    // The new deal comes 0.4 s after the decline and the caller 15 s after the deal, with the
    // first ring another 0.5 s on: 15.9 s in all. Nothing may be heard at 15.3 s, and one ring
    // must be by 16.0 s.
    runTo(declined + 0.4 + 14.9);
    EXPECT_EQ(startingWith("sound: Ringtone_").size(), ringsSoFar);
    runTo(declined + 0.4 + 15.6);
    EXPECT_EQ(startingWith("sound: Ringtone_").size(), ringsSoFar + 1);
}

TEST_F(Phone, WithSoundOffThePulsesKeepTheirRhythmAndWithVibrationOffNothingVibrates) {
    struct Case {
        bool sound;
        const char* vibration;
        std::size_t pulsesPerRing;
    };
    // The two switches are independent: with sound off three rings still give six pulses, and with
    // vibration off the three ringtones play without a pulse.
    for (const Case& c : {Case{false, "0", 2}, Case{true, "1", 0}}) {
        PhoneSetup setup;
        setup.sound = c.sound;
        setup.vibration = c.vibration;
        // Starts a new app for each case and empties both the recordings and the shared vibrator,
        // so the counts do not add up across cases.
        enter(setup);
        phone->SetAnimalMode();
        run(15 + 0.5 + 3 * (kTone + 0.7) - 0.1);
        EXPECT_EQ(vibrator->pulses.size(), 3 * c.pulsesPerRing) << c.vibration;
        EXPECT_EQ(startingWith("sound: Ringtone_").size(), c.sound ? 3u : 0u);
    }
}

TEST_F(Phone, AnAnsweredCallRepeatsTheCallersVoiceUntilTheChildHangsUp) {
    enter();
    run(15.5);
    const std::string caller = phone->ClickedAnimalBtnName;
    const double V = voiceLength(caller);
    tap("calling_Animal_Panel/Btn_AnswerCall");
    const double answered = now() - kFrame;
    run(0.6);
    // Once the call is answered, the picture from the Disabled folder gives way to the one in the
    // plain folder.
    EXPECT_EQ(phone->callingImage.get()->spritePath,
              "Sprites/Gameplay/Animals_PhoneMode/" + caller);
    // The voice starts 1 s after the answer and repeats every V + 1.5 s, so the third begins at 2V
    // + 4 s. This run ends at about 3V + 5.1 s, after the third and before the fourth at 3V + 5.5
    // s.
    run(3 * (V + 1.5));
    const auto voices = times("sound: " + voiceName(caller));
    ASSERT_GE(voices.size(), 3u);
    EXPECT_NEAR(voices[0], answered + 0.5 + 0.5, kNear);
    for (std::size_t k = 1; k < voices.size(); ++k)
        EXPECT_NEAR(voices[k] - voices[k - 1], V + 1.5, kNear);
    EXPECT_EQ(times("sound: CallPickUp").size(), 1u);
    tap("Connected_AnimalCall_Panel/Btn_HangUpAnimal");
    run(0.6);
    EXPECT_TRUE(shown("Phone/Screen/AnimalMode/Keypad_Animal_Panel"));
    // Counted after the hang-up and compared 5 s later, to show that the repeating voice has been
    // stopped and not merely missed.
    const std::size_t spoken = times("sound: " + voiceName(caller)).size();
    run(5);
    EXPECT_EQ(times("sound: " + voiceName(caller)).size(), spoken);
}

// ---- tabs and the number pad ----

TEST_F(Phone, TheCurrentTabDoesNothingAndTheOtherSwitchesWithAClick) {
    enter();
    tap("Tabs/Btn_Disbale-AnimalMode");
    run(1);
    EXPECT_TRUE(times("sound: ButtonClick").empty());
    EXPECT_FALSE(phone->isRhymesMode);
    tap("Tabs/Btn_Disbale-RhymeMode");
    run(1);
    EXPECT_EQ(times("sound: ButtonClick").size(), 1u);
    EXPECT_TRUE(phone->isRhymesMode);
    EXPECT_TRUE(shown("Phone/Screen/NumberMode/NumberModeNumberLower"));
    EXPECT_TRUE(shown("Phone/Screen/NumberMode/RhymesMoreDownload"));
    EXPECT_FALSE(shown("Phone/Screen/AnimalMode"));
    // No incoming call on the number tab.
    run(20);
    // The 20 s are longer than the 15 s a caller waits, so a call left pending by the animal tab
    // would have rung by now.
    EXPECT_TRUE(startingWith("sound: Ringtone_").empty());
}

// The digits on the display from left to right. Destroyed ones are skipped because an object
// marked for destruction can still be listed among its parent's children.
std::vector<std::string> display(PhoneMode* phone) {
    std::vector<std::string> out;
    for (engine::Object* d : phone->Txt_NumParent.get()->children())
        if (!d->isDestroyed())
            if (auto* t = d->getComponentInChildren<engine::Text>(true)) out.push_back(t->text);
    return out;
}

TEST_F(Phone, DigitsPlayTheirNotesAndTheDisplayKeepsTheLastFourThenTwoOnACall) {
    enter();
    tap("Tabs/Btn_Disbale-RhymeMode");
    run(1);
    const char* notes[] = {"C4", "D4", "E4", "F4", "G4"};
    for (int n = 1; n <= 5; ++n) {
        tap("NumberModeNumberLower/Num_" + std::to_string(n));
        run(0.3);
        // Keys 1 to 5 climb the scale from C4 to G4, and each tap plays its note once.
        EXPECT_EQ(times(std::string("sound: Piano_") + notes[n - 1]).size(), 1u) << n;
    }
    // Five digits were typed and the oldest, 1, has dropped off the front.
    EXPECT_EQ(display(phone), (std::vector<std::string>{"2", "3", "4", "5"}));
    // Leaving the tab and coming back keeps the last two as well.
    tap("Tabs/Btn_Disbale-AnimalMode");
    run(1);
    tap("Tabs/Btn_Disbale-RhymeMode");
    run(1);
    EXPECT_EQ(display(phone), (std::vector<std::string>{"4", "5"}));
    for (int n : {2, 3}) {
        tap("NumberModeNumberLower/Num_" + std::to_string(n));
        run(0.3);
    }
    EXPECT_EQ(display(phone), (std::vector<std::string>{"4", "5", "2", "3"}));
    tap("NumberModeNumberLower/Btn_CallNumber");
    run(1.1);
    // Placing a call cuts the four digits 4, 5, 2, 3 to the last two, already visible when the
    // rhyme screen has come up after 1 s.
    EXPECT_EQ(display(phone), (std::vector<std::string>{"2", "3"}));
    // Together with the 1.1 s above this passes the 2 s for which the call key keeps input closed;
    // an earlier tap on the hang-up key would not get through.
    run(1);
    tap("RhymeModeNumberLower/Btn_HangUpRhyme");
    run(2.1);
    // Back on the pad, a digit with no note of its own plays nothing.
    heard.clear();
    engine::Object* key = at("Phone/Screen/NumberMode/NumberModeNumberLower/Num_9");
    // The key's label decides both what is displayed and which note is sought. Relabelling it "12"
    // gives an entry without a note, which must still appear on the display.
    key->child(0)->getComponent<engine::Text>()->text = "12";
    tap("NumberModeNumberLower/Num_9");
    EXPECT_TRUE(startingWith("sound: Piano_").empty());
    EXPECT_EQ(display(phone).back(), "12");
}

TEST_F(Phone, ARhymeCallPlaysTheRhymeEndsAfterItAndReturnsToThePad) {
    enter();
    tap("Tabs/Btn_Disbale-RhymeMode");
    run(1);
    tap("NumberModeNumberLower/Btn_CallNumber");
    const double called = now() - kFrame;
    run(1.05);
    const auto logged = startingWith("sound: twinkle");
    EXPECT_TRUE(logged.empty());
    // Just after the 1 s changeover the screen and its two effects are there, while the rhyme
    // itself has another half second to wait.
    ASSERT_TRUE(phone->isRhymesScreen);
    EXPECT_TRUE(phone->Particle_RhymesScreenEdge.get());
    EXPECT_TRUE(phone->Particle_Bubbles.get());
    // The end of the call is counted from here and not from the start of the rhyme: the call ends
    // L + 0.3 s after the screen appears and the pad returns at L + 0.8 s. A rhyme of 60 s gives
    // 60.3 s and 60.8 s.
    const double shownAt = called + 1;
    const double L = RhymesAssetBundleManager::instance()->getAudioFromDownloadAsset(1)->length();
    runTo(shownAt + L + 0.3 - 0.1);
    const auto rhyme = times("sound: twinkle_twinkle_little_star");
    ASSERT_EQ(rhyme.size(), 1u);
    EXPECT_NEAR(rhyme[0], shownAt + 0.5, kNear);
    EXPECT_TRUE(times("sound: CallEnd").empty());
    runTo(shownAt + L + 0.3 + 0.1);
    EXPECT_EQ(times("sound: CallEnd").size(), 1u);
    // The edge effect goes with the hang-up, half a second before the pad is back.
    EXPECT_FALSE(phone->Particle_RhymesScreenEdge.get());
    runTo(shownAt + L + 0.8 - 0.1);
    EXPECT_FALSE(shown("Phone/Screen/NumberMode/NumberModeNumberLower"));
    runTo(shownAt + L + 0.8 + 0.1);
    EXPECT_TRUE(shown("Phone/Screen/NumberMode/NumberModeNumberLower"));
    EXPECT_FALSE(phone->isRhymesScreen);
}

TEST_F(Phone, AnEarlyHangUpGivesOneHangUpSoundAndAnAnimalOfTheRhymeSpeaksOverIt) {
    enter();
    tap("Tabs/Btn_Disbale-RhymeMode");
    run(1);
    tap("NumberModeNumberLower/Btn_CallNumber");
    run(3);
    const std::string animal = PhoneMode::pictureName(phone->lstNumberAnimalBtnImg[0].get());
    tap("RhymeModeNumberLower/AnimalKey_0");
    // The animal keys on the rhyme screen use the phone voice for whichever animal is on them.
    EXPECT_EQ(times("sound: " + animal + "_Voice_Phone").size(), 1u);
    run(2);
    tap("RhymeModeNumberLower/Btn_HangUpRhyme");
    run(80);
    // After the long wait a second CallEnd would mean that the automatic end of the call was still
    // pending after the child had hung up.
    EXPECT_EQ(times("sound: CallEnd").size(), 1u);
    EXPECT_TRUE(shown("Phone/Screen/NumberMode/NumberModeNumberLower"));
}

TEST_F(Phone, EnabledRhymesPlayOnceEachBeforeARepeatAndAnUnloadedOneRingsNoCall) {
    PhoneSetup setup;
    setup.playableRhymes = "1,5,9";  // 5 and 9 are not downloaded: their calls end at once
    enter(setup);
    tap("Tabs/Btn_Disbale-RhymeMode");
    run(1);
    std::multiset<std::string> ids;
    // Three enabled rhymes and three calls: each must be chosen once before one is chosen again.
    for (int call = 0; call < 3; ++call) {
        heard.clear();
        tap("NumberModeNumberLower/Btn_CallNumber");
        run(2.1);  // the call key keeps input closed for 2 s
        // The order of the rhymes is not fixed, so either outcome is accepted in any round: rhyme
        // 1 opens the screen and must be hung up, the other two leave the pad standing without a
        // hang-up sound.
        if (phone->isRhymesScreen) {
            tap("RhymeModeNumberLower/Btn_HangUpRhyme");
            run(1);
        } else {
            EXPECT_TRUE(shown("Phone/Screen/NumberMode/NumberModeNumberLower"));
            EXPECT_TRUE(startingWith("sound: CallEnd").empty());
        }
        run(2);
    }
    const std::string out = h().output();
    // The line break belongs to the search text, so that "ID : 1" does not also match an id such
    // as 12.
    for (const char* id : {"ID : 1\n", "ID : 5\n", "ID : 9\n"}) {
        std::size_t count = 0;
        for (std::size_t at = out.find(id); at != std::string::npos; at = out.find(id, at + 1))
            ++count;
        EXPECT_EQ(count, 1u) << id;
    }
}

TEST_F(Phone, ARhymeWhosePackIsMissingRingsNoCallAndThePadStaysUp) {
    PhoneSetup setup;
    setup.packFaults = {"twinkle_twinkle_little_star:missing"};
    enter(setup);
    tap("Tabs/Btn_Disbale-RhymeMode");
    run(1);
    tap("NumberModeNumberLower/Btn_CallNumber");
    run(3);
    // The failed rhyme is reported by its id as an error in the output, while the child sees no
    // change on the pad and no bubbles start.
    EXPECT_NE(h().output().find("error: ID : 1\n"), std::string::npos);
    EXPECT_FALSE(phone->isRhymesScreen);
    EXPECT_TRUE(shown("Phone/Screen/NumberMode/NumberModeNumberLower"));
    EXPECT_TRUE(startingWith("effect: bubbles").empty());
}

// ---- the adult hold ----

TEST_F(Phone, OnlyAFullHoldOpensTheRhymeChoiceWithAdultAccessAndHidesTheBadgeForGood) {
    // A bare full-size object stands as the settings screen, as the test needs just its name on
    // the stack. It is served before enter() because the harness takes files before boot.
    served["Prefabs/UIScreens/RhymesSettings"] =
        R"(<Object name="RhymesSettings" anchorMin="0,0" anchorMax="1,1" size="0,0"/>)";
    enter();
    tap("Tabs/Btn_Disbale-RhymeMode");
    run(1);
    engine::Object* badge = phone->btn_RhymesSettings_Toggle.get();
    ASSERT_TRUE(badge && badge->activeSelf());
    // A hold of 3.4 s is slightly too short, so the game screen stays on top and the badge stays
    // visible.
    ASSERT_TRUE(h().hold("RhymesMoreDownload/Btn_RhymesSettings", 3.4));
    run(2);
    EXPECT_EQ(StackManager::Instance()->GetPeekScreenName(), "GamePlay");
    EXPECT_TRUE(badge->activeSelf());
    // The count shows 3, 2, 1 at 0.2, 1.2 and 2.2 s of a hold.
    engine::Object* count = at("Phone/Loading_Panel/Loading_1/Text");
    engine::Text* digit = count->getComponent<engine::Text>();
    const double pressed = now();
    bool heldDown = false;
    // Pressing by hand: the hold command would lift too early to watch the count.
    phone->OnMoreRhymesBtnClick(
        at("Phone/Screen/NumberMode/RhymesMoreDownload/Btn_RhymesSettings"));
    // The digit is read 0.05 s after each change. The first check, at 0.15 s, comes before the
    // count starts and finds the 3 already there.
    for (const auto& [t, k] : {std::pair{0.15, "3"}, {0.25, "3"}, {1.25, "2"}, {2.25, "1"}}) {
        runTo(pressed + t);
        EXPECT_EQ(digit->text, k) << t;
        heldDown = true;
    }
    EXPECT_TRUE(heldDown);
    runTo(pressed + 3.55);
    ASSERT_EQ(StackManager::Instance()->GetPeekScreenName(), "RhymesSettings");
    // The new screen must be covered by adult access, which is what the long hold earns.
    EXPECT_TRUE(AdultAccess::covers(StackManager::Instance()->PeekScreen()));
    EXPECT_FALSE(badge->activeSelf());
    // The stored 1 is what keeps the badge hidden after this run; hiding the object alone would
    // last as long as the object does.
    EXPECT_EQ(e().service<engine::Preferences>()->getInt(PhoneMode::kBadgeKey, 0), 1);
    EXPECT_FALSE(at("Phone/Loading_Panel")->getComponent<engine::Canvas>()->enabled());
}

TEST_F(Phone, TheRingClearsOneAndAHalfSecondsAfterAnEarlyReleaseAndATabSwitchEndsAHold) {
    enter();
    tap("Tabs/Btn_Disbale-RhymeMode");
    run(1);
    engine::Object* button = at("Phone/Screen/NumberMode/RhymesMoreDownload/Btn_RhymesSettings");
    auto* overlay = at("Phone/Loading_Panel")->getComponent<engine::Canvas>();
    ASSERT_TRUE(h().hold("RhymesMoreDownload/Btn_RhymesSettings", 2));
    const double released = now() - kFrame;
    // The overlay outlasts the release: it is still on 1.45 s later and gone at 1.55 s.
    EXPECT_TRUE(overlay->enabled());
    runTo(released + 1.45);
    EXPECT_TRUE(overlay->enabled());
    runTo(released + 1.55);
    EXPECT_FALSE(overlay->enabled());
    // A press that never ends: the tab switch hides the button and the hold with it.
    phone->OnMoreRhymesBtnClick(button);
    run(1);
    tap("Tabs/Btn_Disbale-AnimalMode");
    run(5);
    // The 5 s wait is longer than a full hold needs, so a hold that survived the tab switch would
    // have opened the settings by now.
    EXPECT_EQ(StackManager::Instance()->GetPeekScreenName(), "GamePlay");
    EXPECT_EQ(h().output().find("RhymesSettings"), std::string::npos);
    EXPECT_FALSE(overlay->enabled());
}

// ---- what the phone does with odd data ----

TEST_F(Phone, TheMonkeyAnswersWithItsPhoneVoice) {
    enter();
    engine::Image* first = phone->lstAnimalBtnImg[0].get();
    // The deal may not have given a monkey, so the first key's picture and the chosen name are
    // both set to one before the call.
    first->spritePath = "Sprites/Gameplay/Animals_PhoneMode/Monkey";
    phone->ClickedAnimalBtnName = "Monkey";
    tap("Keypad_Animal_Panel/Btn_CallAnimal");
    // These add up to 6.2 s, 0.1 s after the animal answers at 6.1 s: late enough for the first
    // voice and too early for the second.
    run(1 + 0.2 + 2 * (kRing + 0.7) + 0.6);
    EXPECT_EQ(times("sound: Monkey_Voice_Phone").size(), 1u);
    EXPECT_TRUE(times("sound: Monkey_Voice").empty());
}

TEST_F(Phone, WithoutTunesTheCallStillConnectsAndTheIncomingCallRingsSilentlyWithPulses) {
    enter();
    phone->lstOutGoingCall_Tune.clear();
    phone->lstInComingCall_Ringtone.clear();
    tap("Keypad_Animal_Panel/Btn_CallAnimal");
    const double t0 = now() - kFrame;
    // Each ring is a silent wait of 0.7 s.
    runTo(t0 + 1 + 0.2 + 2 * 0.7 + 0.5 + 0.05);
    // Without tunes a ring lasts 0 s plus its 0.7 s pause, so the call connects 3.1 s after the
    // call key instead of 6.1 s. The running call timer, checked 0.05 s later, is the sign of the
    // connection.
    EXPECT_TRUE(phone->isInvoking("Call_Timer_ReceivedScreen"));
    EXPECT_TRUE(startingWith("sound: RingBack_").empty());
    run(1);  // input opened 3 s after the call key
    tap("Connected_AnimalCall_Panel/Btn_HangUpAnimal");
    run(0.6);
    vibrator->pulses.clear();
    phone->SetAnimalMode();
    // Ends 3.05 s after the first silent ring. Rings follow every 0.7 s, so each one's second
    // pulse, due after 1.0 s, is overtaken by the next ring. The first pulses come at 0.25, 0.95,
    // 1.65 and 2.35 s, which makes at least four.
    run(15 + 0.5 + 3 * 0.7 - 0.05 + 1.0);
    EXPECT_TRUE(shown("Phone/Screen/AnimalMode/calling_Animal_Panel"));
    EXPECT_TRUE(startingWith("sound: Ringtone_").empty());
    EXPECT_GE(vibrator->pulses.size(), 4u);  // every 0.7 s a ring restarts the pulses
}

TEST_F(Phone, AKeyPictureWithoutARecordStaysOnTheCallScreen) {
    enter();
    engine::Image* first = phone->lstAnimalBtnImg[0].get();
    first->spritePath = "Sprites/Gameplay/Animals_PhoneMode/Unicorn";
    // Tapping the key makes the unknown animal the one to be called; the name is read from the
    // picture.
    tap("Keypad_Animal_Panel/Key_0");
    run(0.5);
    tap("Keypad_Animal_Panel/Btn_CallAnimal");
    run(1.2);
    // With no record there is no Disabled picture to change to, so the key's own picture is used.
    // It must also survive the moment of connection, which lies inside the 6 s run that follows.
    EXPECT_EQ(phone->callingImage.get()->spritePath, "Sprites/Gameplay/Animals_PhoneMode/Unicorn");
    run(6);
    EXPECT_EQ(phone->callingImage.get()->spritePath, "Sprites/Gameplay/Animals_PhoneMode/Unicorn");
    // No voice: the call stays connected until the child hangs up.
    run(10);
    EXPECT_TRUE(shown("Phone/Screen/AnimalMode/Connected_AnimalCall_Panel"));
}

TEST_F(Phone, TheNumberTabWavesItsKeysFifteenSecondsOnAndThirteenAfterADigit) {
    enter();
    tap("Tabs/Btn_Disbale-RhymeMode");
    const double switched = now() - kFrame;
    engine::Object* first = at("Phone/Screen/NumberMode/NumberModeNumberLower/Num_1");
    // A waving key grows in height, and a scale just above 1 counts, so that rounding at rest does
    // not. Num_1 stands for the whole row of keys.
    auto waving = [&] { return first->transform().localScale.y > 1.001f; };
    runTo(switched + 14.95);
    EXPECT_FALSE(waving());
    runTo(switched + 15.1);
    EXPECT_TRUE(waving());
    // The wave returns every 15 s, so the second comes 30 s after the tab was opened.
    runTo(switched + 29.95);
    EXPECT_FALSE(waving());
    runTo(switched + 30.1);
    EXPECT_TRUE(waving());
    run(1);
    tap("NumberModeNumberLower/Num_5");
    // The digit is typed about 31 s after the switch, so the next wave moves to about 44 s. Left
    // alone it would have come at 45 s, later than the final check.
    const double typed = now() - kFrame;
    runTo(typed + 12.9);
    EXPECT_FALSE(waving());
    runTo(typed + 13.1);
    EXPECT_TRUE(waving());
}

TEST_F(Phone, ANewNoteCutsTheOneStillSounding) {
    enter();
    tap("Tabs/Btn_Disbale-RhymeMode");
    run(1);
    tap("NumberModeNumberLower/Num_1");
    run(0.25);
    tap("NumberModeNumberLower/Num_8");
    // The notes share this one source, so finding the second note's clip on it shows that the
    // first has been replaced.
    engine::AudioSource* notes = phone->thisAnimationAudioSource.get();
    ASSERT_TRUE(notes && notes->clip());
    EXPECT_EQ(notes->clip()->name(), "Piano_C5");
    EXPECT_TRUE(notes->isPlaying());
}

TEST_F(Phone, WithMusicOffTheRhymeIsSilentButTheCallKeepsItsLength) {
    enter();
    // The rhyme follows the music switch and not the sound switch, which is why the hang-up sound
    // is still expected below.
    ASSERT_TRUE(AudioManager::Instance()->SetMusicStatus(false));
    tap("Tabs/Btn_Disbale-RhymeMode");
    run(1);
    tap("NumberModeNumberLower/Btn_CallNumber");
    const double shownAt = now() - kFrame + 1;
    // The clip's length sets the end of the call even when nothing is played, so the silent call
    // ends L + 0.3 s after the screen appears, like an audible one.
    const double L = RhymesAssetBundleManager::instance()->getAudioFromDownloadAsset(1)->length();
    runTo(shownAt + L + 0.2);
    EXPECT_TRUE(times("sound: twinkle_twinkle_little_star").empty());
    EXPECT_TRUE(phone->isRhymesScreen);
    runTo(shownAt + L + 0.4);
    EXPECT_EQ(times("sound: CallEnd").size(), 1u);
}

// ---- the status bars ----

class PhoneBars : public ::testing::Test, public PhonePlay {
  protected:
    // One flag per bar in child order. It reads each bar's own state, so a hidden parent would not
    // make its bars look lost.
    std::vector<bool> bars(const char* icon) {
        std::vector<bool> out;
        for (engine::Object* b : at(std::string("Phone/Screen/Top-Panel/") + icon)->children())
            out.push_back(b->activeSelf());
        return out;
    }
    int hidden(const char* icon) {
        const auto b = bars(icon);
        return static_cast<int>(std::count(b.begin(), b.end(), false));
    }
};

TEST_F(PhoneBars, TheSignalAndTheBatteryLoseBarsAndGetThemBackOnTheirTimelines) {
    struct Toggle {
        double at;
        int bar;
        bool shown;
    };
    std::map<std::string, std::vector<Toggle>> seen;
    std::map<std::string, std::vector<bool>> last;
    enter();
    const double phoneStart = phoneStartedAt;
    for (const char* icon : {"Img-Network", "Img-Battery"}) last[icon] = bars(icon);
    // The longest battery cycle loses three bars: 12 + 4.5 + 15 s, then three restore steps of 3
    // s, ends 40.5 s after the start. The loop of 42 s covers it.
    while (now() < phoneStart + 42) {
        e().step(kFrame);
        for (const char* icon : {"Img-Network", "Img-Battery"}) {
            const auto b = bars(icon);
            // Comparing with the previous frame turns states into events, each stamped with the
            // frame in which the bar changed.
            for (std::size_t i = 0; i < b.size(); ++i)
                if (b[i] != last[icon][i]) seen[icon].push_back({now(), int(i), b[i]});
            last[icon] = b;
        }
    }
    // The times of one icon in seconds: when the first bar goes, the step between losses, the wait
    // before restoring and the step between returns. The number of bars lost varies, so it is
    // measured from the run.
    struct Expected {
        const char* icon;
        double first, hideStep, restoreWait, restoreStep;
        int restoreFrom, lost;
    };
    // The bars the first cycle hid: the hides before the first restore.
    auto lostIn = [&](const char* icon) {
        int n = 0;
        for (const Toggle& x : seen[icon]) {
            if (x.shown) break;
            ++n;
        }
        return n;
    };
    const int signalLost = lostIn("Img-Network"), batteryLost = lostIn("Img-Battery");
    // The signal may lose two bars at most and the battery three; the check below asks for at
    // least one, as the rest of the timeline needs something to follow.
    EXPECT_LE(signalLost, 2);
    EXPECT_LE(batteryLost, 3);
    for (const Expected& x : {Expected{"Img-Network", 8, 0.1, 4, 1, 1, signalLost},
                              Expected{"Img-Battery", 12, 1.5, 15, 3, 2, batteryLost}}) {
        const auto& t = seen[x.icon];
        ASSERT_GE(x.lost, 1) << x.icon;
        // Each lost bar makes two events, going and returning. There may be more, because a
        // further cycle can begin before the 42 s are over.
        ASSERT_GE(t.size(), 2u * x.lost) << x.icon;
        // Bars 0 up to lost - 1 go, one a step apart, from the first cycle's time on.
        for (int k = 0; k < x.lost; ++k) {
            EXPECT_EQ(t[k].bar, k) << x.icon;
            EXPECT_FALSE(t[k].shown) << x.icon;
            EXPECT_NEAR(t[k].at, phoneStart + x.first + k * x.hideStep, kNear) << x.icon << k;
        }
        // Then restoreWait after one more step, bars restoreFrom down to 0 a step apart; only
        // the hidden ones change.
        const double restoring = phoneStart + x.first + x.lost * x.hideStep + x.restoreWait;
        std::size_t i = x.lost;
        for (int bar = x.restoreFrom; bar >= 0; --bar) {
            // A bar that was not lost makes no event but still uses up its step. If the battery
            // lost just bar 0, that bar returns in the third step: 12 + 1.5 + 15 + 9 = 37.5 s
            // after the start.
            if (bar >= x.lost) continue;
            ASSERT_LT(i, t.size()) << x.icon;
            EXPECT_EQ(t[i].bar, bar) << x.icon;
            EXPECT_TRUE(t[i].shown) << x.icon;
            EXPECT_NEAR(t[i].at, restoring + (x.restoreFrom - bar + 1) * x.restoreStep, kNear)
                << x.icon << bar;
            ++i;
        }
    }
}

TEST_F(PhoneBars, ASmallerIconGetsBackWhatItHasAndADestroyedOneDoesNothingMore) {
    enter();
    engine::Object* battery = at("Phone/Screen/Top-Panel/Img-Battery");
    // A battery of two bars: the restore steps name bar 2, which it does not have.
    engine::Object::destroy(battery->child(3));
    engine::Object::destroy(battery->child(2));
    bool lost = false, back = false;
    for (int i = 0; i < 60 * 45 && !back; ++i) {
        e().step(kFrame);
        const int gone = hidden("Img-Battery");
        EXPECT_LE(gone, 1);  // of two bars it keeps one
        lost = lost || gone > 0;
        // Being complete counts as a return just after a loss has been seen; otherwise the loop
        // would stop in its first frame. It gives up after 45 s.
        back = lost && gone == 0;
    }
    EXPECT_TRUE(back);
    engine::Object* network = at("Phone/Screen/Top-Panel/Img-Network");
    // The bars are all shown before the component goes, so that any bar hidden at the end must
    // have been hidden after its removal.
    for (engine::Object* bar : network->children()) bar->setActive(true);
    for (auto* c : network->getComponents<NetworkBar>()) engine::Component::destroy(c);
    run(60);
    EXPECT_EQ(hidden("Img-Network"), 0);
}

// ---- a long play ----

TEST_F(Phone, ALongPlayKeepsTheDisplayShortLeavesNoRhymeEffectsAndNoObjectsBehind) {
    enter();
    // Counts the objects of the whole stage, inactive ones included, with a list instead of
    // recursion. A destroyed object is skipped along with its children.
    auto live = [&] {
        int n = 0;
        std::vector<engine::Object*> todo = e().stage().roots();
        while (!todo.empty()) {
            engine::Object* o = todo.back();
            todo.pop_back();
            if (o->isDestroyed()) continue;
            ++n;
            for (engine::Object* c : o->children()) todo.push_back(c);
        }
        return n;
    };
    // A hundred calls cut short while ringing come before the count starts; each waits out the 3 s
    // for which the call key closes input.
    for (int call = 0; call < 100; ++call) {
        tap("Keypad_Animal_Panel/Btn_CallAnimal");
        run(3.1);
        tap("Connected_AnimalCall_Panel/Btn_HangUpAnimal");
        run(1.1);
    }
    tap("Tabs/Btn_Disbale-RhymeMode");
    run(1);
    // The pooled key flashes grow to what a burst of digits needs: count from after a first
    // round of digits and a rhyme call.
    auto round = [&](int call) {
        // Five digits in a row, moving on by one with each call and wrapping after 9: call 7 types
        // 8, 9, 1, 2, 3.
        for (int d = 0; d < 5; ++d) {
            tap("NumberModeNumberLower/Num_" + std::to_string(1 + (call + d) % 9));
            run(0.2);
        }
        tap("NumberModeNumberLower/Btn_CallNumber");
        run(2.1);
        tap("RhymeModeNumberLower/Btn_HangUpRhyme");
        run(2.1);
    };
    round(0);
    e().step(kFrame);
    const int before = live();
    std::size_t longest = 0;
    // Repeats the round above with checks inside: the display is measured after every digit, and
    // the two effects must exist during the call and be gone 0.1 s after the hang-up.
    for (int call = 0; call < 100; ++call) {
        for (int d = 0; d < 5; ++d) {
            tap("NumberModeNumberLower/Num_" + std::to_string(1 + (call + d) % 9));
            run(0.2);
            longest = std::max(longest, display(phone).size());
        }
        tap("NumberModeNumberLower/Btn_CallNumber");
        run(2.1);
        EXPECT_TRUE(phone->Particle_RhymesScreenEdge.get() && phone->Particle_Bubbles.get());
        tap("RhymeModeNumberLower/Btn_HangUpRhyme");
        run(0.1);
        EXPECT_FALSE(phone->Particle_RhymesScreenEdge.get() || phone->Particle_Bubbles.get());
        run(2);
    }
    EXPECT_LE(longest, 4u);
    // A few spare frames let objects marked for destruction in the last call leave the stage
    // before the count.
    for (int i = 0; i < 3; ++i) e().step(kFrame);
    // The display keeps two digits after a call, as it did when counting began.
    EXPECT_EQ(live(), before);
}

// ---- the screen ----

TEST_F(Phone, TheTopPanelMovesDownOnlyOnPhonesTallerThanTwoToOne) {
    struct Case {
        int width, height;
        float y;
    };
    // 1512 / 720 is 2.1, above two to one, and moves the panel by -35; 1368 / 720 is 1.9 and
    // leaves it at 0. The third screen has no width, but its height is still the greater, so
    // enter() installs it.
    for (const Case& c : {Case{720, 1512, -35}, Case{720, 1368, 0}, Case{0, 1, 0}}) {
        PhoneSetup setup;
        setup.width = c.width;
        setup.height = c.height;
        enter(setup);
        EXPECT_NEAR(at("Phone/Screen/Top-Panel")->transform().anchoredPosition.y, c.y, 0.01)
            << c.height;
        // A screen without a size has no aspect ratio, and nothing divides by its width.
        if (c.width == 0) {
            EXPECT_EQ(phone->AspectRatio, 0.0f);
        }
    }
}

TEST_F(Phone, OnAKeyboardDeviceThePhoneIsAFixedUprightPhoneInTheMiddle) {
    for (bool keyboard : {false, true}) {
        PhoneSetup setup;
        setup.keyboard = keyboard;
        enter(setup);
        const engine::Transform& body = at("Phone")->transform();
        // The phone's own size is the same on both kinds of device and just the scale differs: at
        // 0.57 the 640 by 1136 body is drawn about 365 by 648 units.
        EXPECT_EQ(body.sizeDelta, (engine::Vec2{640, 1136}));
        if (keyboard)
            EXPECT_NEAR(body.localScale.x, 0.57f, 1e-4);
        else
            EXPECT_LE(body.localScale.x, 1.0f);
    }
}

}  // namespace
