#include "engine/ui/Toggle.h"
#include "foundation/audio/AudioManager.h"
#include "tests/parents/PanelRun.h"

using paneltest::PanelRun;
using Tab = Setting_Panel_New::ScreenList;

namespace {

struct OptionsRun : PanelRun {
    OptionsRun() {
        addPopup("StarForGame");
        addPopup("OurStory_Video");
        addPopup("OurStoryScreen");
        boot();
        open(Tab::Settings);
        run(1);
    }
    engine::Toggle* toggle(const std::string& name) {
        engine::Object* o = named(name);
        return o ? o->getComponent<engine::Toggle>() : nullptr;
    }
    std::string value(const std::string& key) {
        return profiles()->GetCurrentChildValueString(key);
    }
};

}  // namespace

// Sound goes off only through the question; switching it back on plays no click.
TEST(SettingScreen, SoundGoesOffOnlyAfterTheQuestionAndComesBackSilently) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        OptionsRun m;
        m.tap("toggle_Sound");
        EXPECT_TRUE(m.toggle("toggle_Sound")->isOn()) << "set back on until the answer";
        EXPECT_EQ(m.value("isSoundEnabled"), "0");
        m.run(0.5);
        ASSERT_EQ(m.top(), "DisableMusicNotes");
        m.run(0.5);  // dropped in
        m.tap(yes ? "DisableMusicNotes/Panel/Btn_Yes" : "DisableMusicNotes/Panel/Btn_No");
        m.run(0.5);
        EXPECT_EQ(m.top(), "Setting_Panel");
        EXPECT_EQ(m.toggle("toggle_Sound")->isOn(), !yes);
        EXPECT_EQ(m.value("isSoundEnabled"), yes ? "1" : "0");
        EXPECT_EQ(AudioManager::Instance()->SoundStatus, !yes);
        if (!yes) continue;
        // Later clicks are silent; switching on opens no popup and plays nothing.
        m.run(0.6);
        m.clearSounds();
        m.tap("toggle_Sound");
        m.run(0.6);
        EXPECT_EQ(m.top(), "Setting_Panel");
        EXPECT_EQ(m.value("isSoundEnabled"), "0");
        EXPECT_EQ(m.starts("SettingClick"), 0);
    }
}

// A child change reloads every control from the new child's file, except the app-wide intro.
TEST(SettingScreen, AChildChangeReloadsAllButTheIntroToggle) {
    OptionsRun m;
    MultiUserController* p = m.profiles();
    const std::string first = p->CurrentActiveChildName;
    ASSERT_TRUE(p->OnAddNewUser("Mia", true));
    for (const char* key : {"isMusicEnabled", "isMoreApps", "isFireworkVibration",
                            "isShowCategoryPopup", "isShowNextButton"})
        ASSERT_TRUE(p->SetCurrentChildValue(key, "1", false));
    ASSERT_TRUE(p->SetCurrentChildValue("IsInstrumentLockButtonVisible", "0", false));
    ASSERT_TRUE(p->SetCurrentChildValue("RepeatationNumber", "3", false));
    ASSERT_TRUE(p->SetCurrentChildValue("BalloonModeSpeed", "1", true));
    ASSERT_TRUE(p->SetCurrentActiveChild(first, true, false));
    ASSERT_TRUE(p->SetCurrentActiveChild("Mia", true, false));
    for (const char* t :
         {"toggle_Music", "toggle_MoreApps", "toggle_FireworkVibration", "toggle_ShowCategory",
          "toggle_IsShowNextButton", "toggle_InstrumentLock"})
        EXPECT_FALSE(m.toggle(t)->isOn()) << t;
    EXPECT_TRUE(m.toggle("toggle_CharacterIntro")->isOn()) << "app-wide: the same for every child";
    EXPECT_TRUE(m.named("Option_3", m.named("levelOption"))->find("Selected")->activeSelf());
    EXPECT_FALSE(m.named("Option_2", m.named("levelOption"))->find("Selected")->activeSelf());
    EXPECT_TRUE(m.named("Option_1", m.named("SpeedOption"))->find("Selected")->activeSelf());
    EXPECT_TRUE(InputController::canInput());
}

TEST(SettingScreen, AStoredValueWithoutItsChoiceSelectsNoneAndSaysSo) {
    OptionsRun m;
    ASSERT_TRUE(m.profiles()->SetCurrentChildValue("RepeatationNumber", "7", true));
    MultiUserController::onCurrentChildChange->raise();
    engine::Object* row = m.named("levelOption");
    for (engine::Object* choice : row->children())
        EXPECT_FALSE(choice->find("Selected")->activeSelf()) << choice->name();
    EXPECT_TRUE(m.logSays("no choice for the stored RepeatationNumber"));
    // A choice tapped then stores its number.
    m.tap(m.named("Option_2", row));
    EXPECT_EQ(m.value("RepeatationNumber"), "2");
}

// The story entry: no video support opens the story screen; the file or the internet the
// player, in the panel's place and under its adult access; offline without the file, the
// connection notice over the panel.
TEST(SettingScreen, TheStoryEntryOpensWhatTheDeviceCanShow) {
    struct Case {
        const char* label;
        int videoSupport;
        bool file, online;
        const char* top;
    };
    const Case cases[] = {
        {"no video support", 0, false, true, "OurStoryScreen"},
        {"file on the device", 1, true, false, "OurStory_Video"},
        {"online", 1, false, true, "OurStory_Video"},
        {"offline, no file", 1, false, false, "NoInternetConnectionErrorPopup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        OptionsRun m;
        ASSERT_TRUE(m.store.prefs->setInt("IsDeviceSupportVideo", c.videoSupport));
        ParentsLinks::isStoryVideoOnDevice.clear();
        ParentsLinks::isStoryVideoOnDevice.set("test", [&] { return c.file; });
        m.reachability->state = c.online ? engine::NetworkReachability::ViaLocalAreaNetwork
                                         : engine::NetworkReachability::NotReachable;
        m.tap(m.named("btn_StoryVideo"));
        m.run(0.5);
        EXPECT_EQ(m.top(), c.top);
        const bool replaced = std::string(c.top) != "NoInternetConnectionErrorPopup";
        EXPECT_EQ(Setting_Panel_New::Instance->get() == nullptr, replaced);
        if (replaced) {
            EXPECT_TRUE(AdultAccess::covers(StackManager::Instance()->PeekScreen()));
        }
    }
}
