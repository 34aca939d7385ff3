#include "outreach/rating/starforgame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectLayout.h"
#include "outreach/rating/StarForRateUs.h"
#include "tests/parents/PanelRun.h"

using menutest::kFrame;
using Tab = Setting_Panel_New::ScreenList;

namespace {

constexpr const char* kRow = "StarForGame/MainContent/starContainer/";
constexpr int kFinger = 7;

// The settings panel on its home tab, as the gate opens it, and the star popup opened by the
// tab's rate-us button, past its entry (its panel and lion shown). Star reports are recorded
// with the time since the popup opened; `applied()` counts the rating service's outcomes.
struct StarRun : paneltest::PanelRun {
    double opened = 0;
    std::vector<std::pair<double, int>> reports;

    void start(bool keyboard = false) {
        if (keyboard)
            bootKeyboard();
        else
            boot();
        open(Tab::Home);
        run(2.5);  // past the home tab's prompts
        StackManager::OnScreenStatusUpdatedEvent->join(
            [this](bool, const std::string& name) {
                if (name == "StarForGame") opened = now();
            },
            this);
        tap("btn_RateUs");
        run(0.3);
        ASSERT_EQ(top(), "StarForGame");
        StarForRateUs::OnClickEvent->join([this](int n) { reports.push_back({since(), n}); }, this);
        run(0.7);
        clearSounds();
    }
    ~StarRun() {
        StarForRateUs::OnClickEvent->leaveAll(this);
        StackManager::OnScreenStatusUpdatedEvent->leaveAll(this);
    }

    double since() const { return now() - opened; }
    engine::Object* star(int n) { return at(kRow + std::string("star_") + std::to_string(n)); }
    engine::Vec2 centre(engine::Object* o) { return engine::screenRect(o).center(); }
    // One finger: down at `from`, sliding to `to` over a few frames, and lifted there.
    void slide(engine::Vec2 from, engine::Vec2 to) {
        engine::Input& in = engine::Input::install(e);
        in.touch(kFinger, engine::TouchPhase::Began, from);
        frame();
        for (int i = 1; i <= 6; ++i) {
            in.touch(kFinger, engine::TouchPhase::Moved, from + (to - from) * (i / 6.0f));
            frame();
        }
        in.touch(kFinger, engine::TouchPhase::Ended, to);
        frame();
    }
    void touchStar(int n) { slide(centre(star(n)), centre(star(n))); }
    int lit() {
        int n = 0;
        for (int i = 1; i <= 5; ++i) n += star(i)->find("Lit")->activeSelf() ? 1 : 0;
        return n;
    }
    int applied() const {
        int n = 0;
        for (std::size_t at = log.text().find("CallAfterClose : "); at != std::string::npos;
             at = log.text().find("CallAfterClose : ", at + 1))
            ++n;
        return n;
    }
    int launch() { return pref("CurrentLaunchCountForInitalHelp"); }
    bool thanksShown() {
        engine::Object* thanks = at("StarForGame/MainContent/ThanksContainer");
        return thanks && thanks->activeInHierarchy();
    }
};

// The third star touched and lifted: the report 2 s after the lift, the thank-you at once with
// it, its sound 0.8 s later, the exit sound and the lion's exit 2 s after the report, and the
// popup closed 3 s after it with three stars applied.
TEST(StarForGame, TheThirdStarIsThankedAndAppliedOnItsTimeline) {
    StarRun m;
    m.start();
    m.touchStar(3);
    const double lifted = m.now();
    EXPECT_EQ(m.lit(), 3);
    struct Step {
        double at;  // seconds after the lift
        bool reported, thanks;
        int thumbsUp, exit;
        const char* lionState;
        const char* top;
    };
    const Step steps[] = {
        {1.95, false, false, 0, 0, "Idle", "StarForGame"},
        {2.05, true, true, 0, 0, "Idle", "StarForGame"},
        {2.75, true, true, 0, 0, "Idle", "StarForGame"},
        {2.85, true, true, 1, 0, "Idle", "StarForGame"},
        {3.95, true, true, 1, 0, "Idle", "StarForGame"},
        {4.05, true, true, 1, 1, "Exit", "StarForGame"},
        {4.95, true, true, 1, 1, "Gone", "StarForGame"},
        {5.05, true, true, 1, 1, "", "Setting_Panel"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        m.runTo(lifted + s.at);
        EXPECT_EQ(!m.reports.empty(), s.reported);
        EXPECT_EQ(m.top(), s.top);
        if (std::string(s.top) != "StarForGame") break;
        EXPECT_EQ(m.thanksShown(), s.thanks);
        EXPECT_EQ(m.starts("Rating_ThumbsUp"), s.thumbsUp);
        EXPECT_EQ(m.starts("Rating_Exit"), s.exit);
        EXPECT_EQ(m.at("StarForGame/MainContent/Lion")
                      ->getComponent<engine::Animator>()
                      ->currentStateName(),
                  s.lionState);
    }
    ASSERT_EQ(m.reports.size(), 1u);
    EXPECT_EQ(m.reports[0].second, 3);
    EXPECT_EQ(m.applied(), 1);
    EXPECT_TRUE(m.logSays("CallAfterClose : 3"));
    EXPECT_EQ(m.pref("GivenNumberOfStar"), 3);
    EXPECT_EQ(m.pref("DisLikeCounter"), 1);
    EXPECT_EQ(m.pref("AutoLaunchStarRatingLaunchCount"), m.launch() + 7);
}

// A finger back on the row before the report comes cancels it; its own lift reports again.
TEST(StarForGame, TouchingAnotherStarBeforeTheReportCancelsIt) {
    StarRun m;
    m.start();
    m.touchStar(3);
    m.run(1.5);
    m.slide(m.centre(m.star(2)), m.centre(m.star(5)));
    const double lifted = m.since();
    EXPECT_EQ(m.lit(), 5) << "sliding lights the stars up to the one under the finger";
    m.run(1.9);
    EXPECT_TRUE(m.reports.empty());
    m.run(0.2);
    ASSERT_EQ(m.reports.size(), 1u);
    EXPECT_EQ(m.reports[0].second, 5);
    EXPECT_NEAR(m.reports[0].first - lifted, 2.0, 2 * kFrame);
    m.run(3.1);
    EXPECT_EQ(m.top(), "Setting_Panel");
    EXPECT_TRUE(m.logSays("CallAfterClose : 5"));
    EXPECT_EQ(m.applied(), 1);
}

// Pressed between two stars and lifted there: a report of none, the thank-you runs, and the
// popup closes applying nothing.
TEST(StarForGame, APressBetweenTheStarsReportsNoneAndAppliesNothing) {
    StarRun m;
    m.start();
    const int armedAt = m.pref("AutoLaunchStarRatingLaunchCount");
    const engine::Vec2 gap = (m.centre(m.star(2)) + m.centre(m.star(3))) * 0.5f;
    ASSERT_EQ(engine::EventSystem::current(m.e)->raycast(gap)->name(), "starContainer");
    m.slide(gap, gap);
    m.run(2.05);
    ASSERT_EQ(m.reports.size(), 1u);
    EXPECT_EQ(m.reports[0].second, 0);
    EXPECT_TRUE(m.thanksShown());
    m.run(3.0);
    EXPECT_EQ(m.top(), "Setting_Panel");
    EXPECT_TRUE(m.logSays("CallAfterClose : 0"));
    EXPECT_FALSE(m.store.prefs->has("GivenNumberOfStar"));
    EXPECT_FALSE(m.store.prefs->has("DisLikeCounter"));
    EXPECT_EQ(m.pref("AutoLaunchStarRatingLaunchCount"), armedAt);
}

// However the popup closes, the lit stars are applied exactly once: by the close button 0.5 s
// after it, by the back key at once, and a rating followed by the back key before the
// automatic close counts once.
TEST(StarForGame, EveryWayOfClosingAppliesTheLitStarsOnce) {
    struct Case {
        const char* label;
        bool waitForReport;
        bool closeButton;
        int stars;
        double appliedAfter;  // seconds after the close
    };
    const Case cases[] = {
        {"close button with four lit", false, true, 4, 0.5},
        {"back key with four lit", false, false, 4, 0},
        {"rating, then the back key", true, false, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StarRun m;
        m.start();
        m.slide(m.centre(m.star(1)), m.centre(m.star(4)));
        m.run(c.waitForReport ? 2.2 : 0.5);
        EXPECT_EQ(m.reports.size(), c.waitForReport ? 1u : 0u);
        if (c.closeButton)
            m.tap("StarForGame/MainContent/Btn_Close");
        else
            m.pressBack();
        if (c.appliedAfter > 0) {
            m.run(c.appliedAfter - 3 * kFrame);
            EXPECT_EQ(m.applied(), 0);
            EXPECT_EQ(m.top(), "StarForGame");
        }
        m.run(0.1);
        EXPECT_EQ(m.top(), "Setting_Panel");
        m.run(4);  // past anything the popup had pending
        EXPECT_EQ(m.applied(), 1);
        EXPECT_TRUE(m.logSays("CallAfterClose : " + std::to_string(c.stars)));
        EXPECT_EQ(m.pref("DisLikeCounter"), 1);
        EXPECT_EQ(m.pref("GivenNumberOfStar"), c.stars);
    }
}

// The app ending while stars are lit (the window closed, the quit popup's yes) rates nothing:
// five stars outside the review countries would open the store page as the app quits.
TEST(StarForGame, AnEndingAppRatesNothing) {
    StarRun m;
    m.start();
    m.slide(m.centre(m.star(1)), m.centre(m.star(5)));
    m.run(0.5);
    ASSERT_EQ(m.lit(), 5);
    m.e.quit();
    m.e.resetStage();
    EXPECT_EQ(m.applied(), 0);
    EXPECT_EQ(m.pref("GivenNumberOfStar"), 0);
}

// A report that comes after the close button is ignored: the count stays the lit stars'.
TEST(StarForGame, AReportAfterTheCloseButtonIsIgnored) {
    StarRun m;
    m.start();
    m.touchStar(2);
    m.run(1.8);
    m.tap("StarForGame/MainContent/Btn_Close");
    m.run(0.3);  // the report of the touch falls here
    EXPECT_EQ(m.reports.size(), 1u);
    EXPECT_EQ(m.starts("Rating_ThumbsUp"), 0);
    m.run(0.5);
    EXPECT_EQ(m.top(), "Setting_Panel");
    EXPECT_EQ(m.applied(), 1);
    EXPECT_TRUE(m.logSays("CallAfterClose : 2"));
}

// On keyboard devices the first star is selected 1.2 s after the popup starts; the arrows move
// along the row without lighting anything, and Return rates as a tap does.
TEST(StarForGame, OnAKeyboardDeviceTheArrowsAndReturnRate) {
    for (bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "keyboard" : "touch");
        StarRun m;
        m.start(keyboard);
        auto selected = [&m]() -> std::string {
            engine::Object* o = engine::EventSystem::current(m.e)->currentSelectedGameObject();
            return o && o->parent() ? o->parent()->name() + "/" + o->name() : "";
        };
        m.runTo(m.opened + 1.15);
        EXPECT_EQ(selected(), "");
        m.runTo(m.opened + 1.25);
        EXPECT_EQ(selected(), keyboard ? "star_1/Key" : "");
        if (!keyboard) continue;
        m.key(engine::KeyCode::RightArrow);
        m.key(engine::KeyCode::RightArrow);
        EXPECT_EQ(selected(), "star_3/Key");
        EXPECT_EQ(m.lit(), 0) << "a moved focus is no rating";
        m.key(engine::KeyCode::Return);
        EXPECT_EQ(m.lit(), 3);
        m.run(2.05);
        ASSERT_EQ(m.reports.size(), 1u);
        EXPECT_EQ(m.reports[0].second, 3);
        m.run(3);
        EXPECT_EQ(m.top(), "Setting_Panel");
        EXPECT_TRUE(m.logSays("CallAfterClose : 3"));
    }
}

// The three ways in open the popup over the settings panel, covered by the panel's adult
// access: the home tab's automatic prompt, its rate-us button and the options page's.
TEST(StarForGame, OpensOverThePanelFromItsPromptAndBothRateUsButtons) {
    struct Case {
        const char* label;
        Tab tab;
        bool armed;
        const char* button;
        bool fromRateUsButton;
    };
    const Case cases[] = {
        {"automatic prompt", Tab::Home, true, nullptr, false},
        {"home tab's rate-us button", Tab::Home, false, "btn_RateUs", true},
        {"options page's rate-us button", Tab::Settings, false, "btn_RateUs", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        paneltest::PanelRun m;
        m.boot();
        if (c.armed) {
            ASSERT_TRUE(m.store.prefs->setInt("IsDisplayAutoLaunchStarRating", 1));
        }
        m.open(c.tab);
        m.run(2.5);
        if (c.button) {
            m.tap(c.button);
            m.run(0.4);
        }
        ASSERT_EQ(m.top(), "StarForGame");
        auto& stack = StackManager::Instance()->GameWindowStack;
        ASSERT_GE(stack.size(), 2u);
        EXPECT_EQ(stack[stack.size() - 2]->name(), "Setting_Panel");
        engine::Object* popup = stack.back().get();
        EXPECT_TRUE(AdultAccess::covers(popup));
        EXPECT_EQ(popup->getComponent<starforgame>()->isOpenFromRateUsButton, c.fromRateUsButton);
    }
}

TEST(StarForRateUs, AStarsNameGivesItsCount) {
    const std::pair<const char*, int> cases[] = {
        {"star_3", 3},  {"star_5", 5}, {"4", 4},  {"0", 0},      {"starContainer", -1},
        {"star_x", -1}, {"Lit", -1},   {"9", -1}, {"star_", -1},
    };
    for (const auto& [name, count] : cases) EXPECT_EQ(StarForRateUs::countOf(name), count) << name;
}

}  // namespace
