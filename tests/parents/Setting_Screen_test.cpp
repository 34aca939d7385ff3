#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasure.h"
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

// The add-child button's label and the current child's name (24 characters, the longest a name
// may be) stand inside the button, each on one line and clear of the other, in every state the
// button shows them: the label alone, both, the name alone.
TEST(SettingScreen, TheAddChildButtonHoldsItsLabelAndTheChildsName) {
    struct Case {
        const char* label;
        int firstTimeUserAdd, addClickedOnce;
        std::vector<const char*> shown;
    };
    const Case cases[] = {
        {"no child added yet", 0, 0, {"Txt-ADD"}},
        {"a child added", 1, 0, {"Txt-ADD", "txt_UserName"}},
        {"after the first add", 1, 1, {"txt_UserName"}},
    };
    auto inside = [](engine::Rect inner, engine::Rect outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.max().x <= outer.max().x &&
               inner.max().y <= outer.max().y;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PanelRun m;
        m.boot();
        ASSERT_TRUE(m.profiles()->OnAddNewUser("Alexandra Catherine Rose", true));
        ASSERT_TRUE(m.store.prefs->setInt("IsFirstTimeUserAdd", c.firstTimeUserAdd));
        ASSERT_TRUE(m.store.prefs->setInt("DoesAddBtnClickedOnce", c.addClickedOnce));
        m.open(Tab::Settings);
        m.run(1);
        engine::Object* button = m.named("btn_AddChild");
        ASSERT_NE(button, nullptr);
        const engine::Rect area = engine::screenRect(button);
        std::vector<engine::Rect> labels;
        for (const char* name : {"Txt-ADD", "txt_UserName"}) {
            engine::Object* o = button->find(name);
            ASSERT_NE(o, nullptr);
            const bool expected = std::find_if(c.shown.begin(), c.shown.end(), [&](const char* n) {
                                      return std::string(n) == name;
                                  }) != c.shown.end();
            ASSERT_EQ(o->activeInHierarchy(), expected) << name;
            if (!expected) continue;
            const engine::Rect r = engine::screenRect(o);
            EXPECT_TRUE(inside(r, area)) << name << " sticks out of the button";
            // Measured at the size best fit gives it, then left as it was.
            engine::Text* text = o->getComponent<engine::Text>();
            const engine::Rect local = engine::localRect(o);
            const int ownSize = text->fontSize;
            text->fontSize =
                engine::TextMeasure::fittedFontSize(m.e, *text, {local.width, local.height});
            EXPECT_LE(engine::TextMeasure::measure(m.e, *text, engine::TextMeasure::kNoWrap).x,
                      local.width)
                << name << " does not fit on one line";
            text->fontSize = ownSize;
            labels.push_back(r);
        }
        if (labels.size() == 2) {
            EXPECT_TRUE(labels[0].max().y <= labels[1].y || labels[1].max().y <= labels[0].y)
                << "the label and the name overlap";
        }
    }
}

// On a keyboard device the options page's popups take the focus on their safe control and
// answer Return and the arrows: the sound question on No, the play-mode switches on the first
// switch, the connection notice on its button. The arrows stay inside the popup.
TEST(SettingScreen, ItsPopupsAreAnsweredByKeys) {
    using engine::KeyCode;
    struct Case {
        const char* popup;
        const char* focus;  // where the focus starts
        std::vector<KeyCode> keys;
        const char* top;  // after the keys
        const char* key;  // a child value the keys set, or none
        const char* value;
        bool soundOn;
    };
    const Case cases[] = {
        {"DisableMusicNotes", "Btn_No", {KeyCode::Return}, "Setting_Panel", nullptr, "", true},
        {"DisableMusicNotes",
         "Btn_No",
         {KeyCode::LeftArrow, KeyCode::Return},
         "Setting_Panel",
         nullptr,
         "",
         false},
        {"VisibleMode", "PhoneMode", {KeyCode::Return}, "VisibleMode", "isPhoneMode", "1", true},
        {"VisibleMode",
         "PhoneMode",
         {KeyCode::RightArrow, KeyCode::RightArrow, KeyCode::Return},
         "VisibleMode",
         "isPictureMode",
         "1",
         true},
        {"ConnectionError", "btn_Ok", {KeyCode::Return}, "Setting_Panel", nullptr, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + ", " + std::to_string(c.keys.size()) + " keys");
        PanelRun m;
        m.bootKeyboard();
        m.open(Tab::Settings);
        m.run(1.5);
        ASSERT_NE(StackManager::Instance()->SpawnUIScreen(c.popup), nullptr);
        m.run(1);
        ASSERT_EQ(m.top(), c.popup);
        engine::EventSystem* events = engine::EventSystem::current(m.e);
        engine::Object* focus = events->currentSelectedGameObject();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->name(), c.focus);
        engine::Object* frame = KeyboardNavigationController::Instance()->HighlightImage.get();
        EXPECT_TRUE(frame->activeInHierarchy() && frame->parent() == focus) << "the frame is on it";
        for (KeyCode k : c.keys) {
            m.key(k);
            m.run(0.6);
            if (engine::Object* now = events->currentSelectedGameObject()) {
                EXPECT_TRUE(now->isChildOf(m.named(c.popup))) << now->name() << " is behind";
            }
        }
        m.run(1);
        EXPECT_EQ(m.top(), c.top);
        if (c.key) {
            EXPECT_EQ(m.profiles()->GetCurrentChildValueString(c.key), c.value);
        }
        EXPECT_EQ(AudioManager::Instance()->SoundStatus, c.soundOn);
    }
}
