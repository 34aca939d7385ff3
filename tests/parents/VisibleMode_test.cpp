/*
 * Drives the mode visibility screen and checks what each toggle stores, how often the change event
 * fires and when a toggle refuses to move. A run boots, stores the modes that start hidden, opens
 * the settings tab and from there the screen, and only then joins the change event, so the setup
 * never shows in the count. The stored flag and the toggle read opposite ways: "1" means hidden,
 * while a toggle that is on means shown.
 */
#include "parents/VisibleMode.h"

#include "engine/ui/Toggle.h"
#include "tests/parents/PanelRun.h"

using paneltest::PanelRun;
using Tab = Setting_Panel_New::ScreenList;

namespace {

struct VisibilityRun : PanelRun {
    int changes = 0;
    explicit VisibilityRun(const std::vector<std::string>& hidden = {}) {
        boot();
        // The flags go in before the screen opens, so its toggles come up with these modes already
        // hidden and no flip is needed.
        for (const std::string& mode : hidden)
            EXPECT_TRUE(profiles()->SetCurrentChildValue("is" + mode, "1", true));
        open(Tab::Settings);
        run(1);
        tap("btn_VisibleMode");
        run(0.9);
        EXPECT_EQ(top(), "VisibleMode");
        MultiUserController::onVisibleModeChange->join([this] { ++changes; }, this);
    }
    // The callback holds this, and the event is not owned by the run, so it has to be left before
    // the run goes away.
    ~VisibilityRun() { MultiUserController::onVisibleModeChange->leaveAll(this); }
    engine::Toggle* toggle(const std::string& mode) {
        return at("VisibleMode/Panel/" + mode)->getComponent<engine::Toggle>();
    }
    std::vector<std::string> modes() {
        std::vector<std::string> out;
        for (engine::Object* c : at("VisibleMode/Panel")->children())
            if (c->getComponent<engine::Toggle>()) out.push_back(c->name());
        return out;
    }
    void flip(const std::string& mode) {
        tap("VisibleMode/Panel/" + mode);
        run(0.6);
    }
};

}  // namespace

TEST(VisibleModes, EachLauncherHasAToggleAndEachChangeIsStoredOnce) {
    VisibilityRun m;
    EXPECT_EQ(m.modes(),
              (std::vector<std::string>{"PhoneMode", "PictureMode", "BubblePopMode", "FireWorkMode",
                                        "PianoMode", "RhymesMode", "PlayRhymesMode", "VideoMode"}));
    m.flip("PhoneMode");
    EXPECT_EQ(m.profiles()->GetCurrentChildValueString("isPhoneMode"), "1");
    EXPECT_EQ(m.changes, 1);
    EXPECT_FALSE(m.named("PhoneMode", m.named("GameplayModes"))) << "hidden on the menu";
    m.flip("VideoMode");
    EXPECT_EQ(m.profiles()->GetCurrentChildValueString("isVideoMode"), "1");
    m.flip("PhoneMode");
    EXPECT_EQ(m.profiles()->GetCurrentChildValueString("isPhoneMode"), "0");
    // Hiding phone, hiding video and showing phone again make three: showing a mode counts as a
    // change too.
    EXPECT_EQ(m.changes, 3);
}

// The last shown mode cannot be hidden: its toggle is locked while all others are hidden.
TEST(VisibleModes, TheLastShownModeIsLocked) {
    const std::vector<std::string> all = {"PhoneMode",      "PictureMode", "BubblePopMode",
                                          "FireWorkMode",   "PianoMode",   "RhymesMode",
                                          "PlayRhymesMode", "VideoMode"};
    {
        SCOPED_TRACE("hidden one after another");
        VisibilityRun m;
        // Stopping at i + 1 < size flips seven of the eight and leaves VideoMode as the last one
        // shown.
        for (std::size_t i = 0; i + 1 < all.size(); ++i) m.flip(all[i]);
        EXPECT_FALSE(m.toggle("VideoMode")->interactable());
        m.flip("VideoMode");
        EXPECT_TRUE(m.toggle("VideoMode")->isOn());
        // With PianoMode back, two modes are shown, so either may be hidden again and both toggles
        // unlock.
        m.flip("PianoMode");
        EXPECT_TRUE(m.toggle("VideoMode")->interactable());
        EXPECT_TRUE(m.toggle("PianoMode")->interactable());
    }
    {
        SCOPED_TRACE("opened with all but one hidden");
        VisibilityRun m(std::vector<std::string>(all.begin(), all.end() - 1));
        EXPECT_FALSE(m.toggle("VideoMode")->interactable());
    }
}

TEST(VisibleModes, ATapWhileTheGateIsClosedIsSetBackSilently) {
    VisibilityRun m;
    InputController::Instance()->DisableInputForDelay(1);
    // Set directly instead of tapped, so the change reaches the toggle even though input is
    // closed.
    m.toggle("PhoneMode")->setIsOn(false);
    m.frame();
    EXPECT_TRUE(m.toggle("PhoneMode")->isOn());
    EXPECT_EQ(m.profiles()->GetCurrentChildValueString("isPhoneMode"), "0");
    EXPECT_EQ(m.changes, 0);
}
