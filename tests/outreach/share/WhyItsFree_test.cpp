#include "outreach/share/WhyItsFree.h"

#include <gtest/gtest.h>

#include "parents/PanelSteps.h"
#include "tests/outreach/ShopRun.h"

namespace {

using shoptest::ShopRun;

constexpr const char* kScreen = "WhyFreeScreen";

// A screen holding the why-it-is-free share buttons, as the story screen does.
struct WhyFreeRun : ShopRun {
    WhyFreeRun() {
        extra[std::string("Prefabs/UIScreens/") + kScreen] =
            std::string("<Object name=\"") + kScreen +
            "\" anchorMin=\"0,0\" anchorMax=\"1,1\" size=\"0,0\">"
            "<Instance template=\"Prefabs/Outreach/WhyItsFreeShare\" name=\"Share\"/></Object>";
    }
    // Opened by the options page: the panel closes and hands its adult access on.
    void openFromOptionsPage() {
        open(Setting_Panel_New::ScreenList::Settings);
        run(0.6);
        ASSERT_NE(panelsteps::replacePanel([] { return panelsteps::open(kScreen); }), nullptr);
        frame();
    }
    // Opened by the main menu's story button: no gate.
    void openFromMainMenu() {
        ASSERT_NE(StackManager::Instance()->SpawnUIScreen(kScreen), nullptr);
        frame();
    }
    WhyItsFree* strip() {
        engine::Object* screen = StackManager::Instance()->PeekScreen();
        engine::Object* o = screen ? screen->find("Share") : nullptr;
        return o ? o->getComponent<WhyItsFree>() : nullptr;
    }
    engine::Object* button(const char* app) {
        engine::Object* screen = StackManager::Instance()->PeekScreen();
        return screen ? screen->find(std::string("Share/Buttons/") + app) : nullptr;
    }
};

// Opened from the options page the buttons share to their app 0.5 s after the press, the plain
// sheet when the app is missing or the button names none.
TEST(WhyItsFree, ButtonsOfTheOptionsPageShareToTheirApp) {
    struct Case {
        const char* button;
        const char* installed;  // none: nothing installed
        const char* target;     // none: the plain share sheet
    };
    const Case cases[] = {
        {"WhatsApp", "com.whatsapp", "com.whatsapp"},
        {"WhatsApp", "com.whatsapp.w4b", "com.whatsapp.w4b"},
        {"Facebook", nullptr, nullptr},
        {"Email", "com.google.android.gm", "com.google.android.gm"},
        {"General", "com.whatsapp", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + (c.installed ? c.installed : "nothing"));
        WhyFreeRun m;
        if (c.installed) m.apps->installed.insert(c.installed);
        m.openFromOptionsPage();
        ASSERT_EQ(m.top(), kScreen);
        ASSERT_NE(m.strip(), nullptr);
        EXPECT_TRUE(m.strip()->sharesOffered());
        engine::Object* button = m.button(c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy());
        m.run(0.5);
        m.tap(button);
        m.run(0.4);
        EXPECT_TRUE(m.sheet->requests.empty()) << "not before 0.5 s";
        m.run(0.15);
        ASSERT_EQ(m.sheet->requests.size(), 1u);
        const auto& target = m.sheet->requests[0].targetApp;
        EXPECT_EQ(target.value_or("none"), c.target ? c.target : "none");
        EXPECT_EQ(m.top(), kScreen);
    }
}

// Opened from the main menu (no gate) the strip shows no button, and a press that reaches it
// anyway shares nothing; offline a press does nothing at all, the gate stays open.
TEST(WhyItsFree, NoShareWithoutAParentsAccessOrAConnection) {
    {
        SCOPED_TRACE("from the main menu");
        WhyFreeRun m;
        m.openFromMainMenu();
        ASSERT_NE(m.strip(), nullptr);
        EXPECT_FALSE(m.strip()->sharesOffered());
        EXPECT_FALSE(m.button("WhatsApp")->activeInHierarchy());
        m.strip()->onShareClick(m.button("WhatsApp"));
        m.run(1);
        EXPECT_TRUE(m.sheet->requests.empty());
    }
    {
        SCOPED_TRACE("offline");
        WhyFreeRun m;
        m.openFromOptionsPage();
        m.run(0.5);
        m.reachability->state = engine::NetworkReachability::NotReachable;
        m.clearSounds();
        m.tap(m.button("WhatsApp"));
        EXPECT_TRUE(InputController::canInput());
        EXPECT_EQ(m.starts("ButtonClick"), 0);
        m.run(1);
        EXPECT_TRUE(m.sheet->requests.empty());
    }
}

}  // namespace
