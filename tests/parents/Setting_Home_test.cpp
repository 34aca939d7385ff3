#include "parents/Setting_Home.h"

#include "engine/ui/Text.h"
#include "tests/parents/PanelRun.h"
#include "tests/support/AppHarness.h"

using paneltest::PanelRun;
using Tab = Setting_Panel_New::ScreenList;

TEST(SettingHome, TimeLabelsRoundTheWholeTimeBeforeSplittingIt) {
    struct Case {
        double seconds;
        const char* label;
    };
    for (Case c : {Case{75.4, "01:15"}, Case{59.6, "01:00"}, Case{59.4, "00:59"}, Case{0, "00:00"},
                   Case{-1, "00:00"}, Case{3599.7, "60:00"}})
        EXPECT_EQ(Setting_Home::timeLabel(c.seconds), c.label) << c.seconds;
}

// A speech item plays its clip of the speech pack and counts its labels; a second tap pauses
// and resumes it, as its own pause and play buttons do. The whole app runs, for its packs.
TEST(SettingHome, ASpeechItemPlaysItsClipAndPausesAndResumes) {
    testsupport::AppHarness h;
    ASSERT_TRUE(h.boot());
    h.run(7);
    engine::Object* o = StackManager::Instance()->SpawnUIScreen("Setting_Panel");
    ASSERT_NE(o, nullptr);
    ParentSectionLinks::settingsSelectDisplayTab(o, 0);
    AdultAccess::grant(o);
    h.run(1);
    auto starts = [&](const std::string& clip) {
        int n = 0;
        for (const auto& ev : engine::AudioSource::mixerOf(h.engine()).events())
            if (ev.kind == engine::MixerEventKind::Start && ev.clip == clip) ++n;
        return n;
    };
    auto* home = h.engine()
                     .stage()
                     .findPath("UICanvas/Setting_Panel/MainSelectionPanel/Main_Home")
                     ->getComponent<Setting_Home>();
    const std::string item =
        "UICanvas/Setting_Panel/MainSelectionPanel/Main_Home/SpeechPlayer/Sound_0";
    ASSERT_TRUE(h.tap(item));
    EXPECT_EQ(starts("Speech_0"), 1);
    EXPECT_EQ(home->CurrentPlayClip, 0);
    EXPECT_TRUE(home->thisAudioSource->isPlaying());
    auto label = [&](const char* name) {
        return h.engine()
            .stage()
            .findPath(item + "/PlayMode/progressBarContainer/" + name)
            ->getComponent<engine::Text>()
            ->text;
    };
    EXPECT_EQ(label("totalTimeTxt"),
              "- " + Setting_Home::timeLabel(home->thisAudioSource->clip()->length()));
    h.run(1.05);
    EXPECT_EQ(label("CurrentTimeTxt"), "00:01");
    ASSERT_TRUE(h.tap(item + "/PlayMode/btn_Pause"));
    EXPECT_FALSE(home->thisAudioSource->isPlaying());
    EXPECT_EQ(home->CurrentPlayClip, 0) << "left open";
    h.run(0.6);
    ASSERT_TRUE(h.tap(item + "/PlayMode/btn_Play"));
    EXPECT_TRUE(home->thisAudioSource->isPlaying());
    // Another item closes this one and plays its own clip.
    h.run(0.6);
    ASSERT_TRUE(h.tap("UICanvas/Setting_Panel/MainSelectionPanel/Main_Home/SpeechPlayer/Sound_1"));
    EXPECT_EQ(home->CurrentPlayClip, 1);
    EXPECT_EQ(starts("Speech_1"), 1);
    EXPECT_FALSE(h.engine().stage().findPath(item + "/PlayMode")->activeSelf());
}

// Without the speech pack (no packs in this run) an item opens with its open face, silent,
// its labels at zero.
TEST(SettingHome, AMissingClipOpensTheItemSilentAtZero) {
    PanelRun m;
    ASSERT_TRUE(m.store.prefs->setString("getDeviceCodeforSpeech", "EN"));
    m.boot();
    m.open(Tab::Home);
    m.run(1);
    auto* home = m.named("Main_Home")->getComponent<Setting_Home>();
    m.tap("Sound_2");
    EXPECT_EQ(home->CurrentPlayClip, 2);
    EXPECT_FALSE(home->thisAudioSource->isPlaying());
    engine::Object* bar = m.at("Sound_2/PlayMode/progressBarContainer");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->find("totalTimeTxt")->getComponent<engine::Text>()->text, "- 00:00");
    EXPECT_EQ(bar->find("CurrentTimeTxt")->getComponent<engine::Text>()->text, "00:00");
}

// The follow links: traced with their purpose, never with the address, and opened by the
// platform's opener 0.4 s after the tap; non-English devices show the written speech.
TEST(SettingHome, FollowLinksOpenAfterTheirDelayAndAreTracedByPurpose) {
    PanelRun m;
    ASSERT_TRUE(m.store.prefs->setString("getDeviceCodeforSpeech", "Other"));
    m.boot();
    m.open(Tab::Home);
    m.run(1);
    EXPECT_EQ(m.named("SpeechPlayer"), nullptr);
    EXPECT_NE(m.named("SpeechText"), nullptr);
    m.tap("Instagram");
    EXPECT_TRUE(m.links->opened.empty());
    m.run(0.5);
    ASSERT_EQ(m.links->opened.size(), 1u);
    EXPECT_EQ(m.links->opened[0].rfind("https://", 0), 0u);
    EXPECT_TRUE(m.saw("outside: link: follow Instagram"));
    for (const std::string& line : m.traced) EXPECT_EQ(line.find("https"), std::string::npos);
}

TEST(SettingHome, TheStripTurnsEveryFiveAndAHalfSeconds) {
    PanelRun m;
    m.boot();
    m.open(Tab::Home);
    auto* home = m.named("Main_Home")->getComponent<Setting_Home>();
    m.run(5.4);
    EXPECT_EQ(home->instCurrentPage, 1);
    m.run(0.7);
    EXPECT_EQ(home->instCurrentPage, 2);
    EXPECT_NEAR(home->instagramContent->transform().anchoredPosition.x, -280, 1);
    m.run(5.5);
    EXPECT_EQ(home->instCurrentPage, 1);
}
