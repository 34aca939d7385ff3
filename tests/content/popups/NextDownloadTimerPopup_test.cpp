#include "content/popups/NextDownloadTimerPopup.h"

#include <gtest/gtest.h>

#include "content/ContentTypes.h"
#include "content/popups/MutliDownloadTimerController.h"
#include "engine/core/Log.h"
#include "engine/services/FakeLinkOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/content/popups/PopupRun.h"

using popuptest::kFrame;
using popuptest::PopupRun;

namespace {

// The tests set name before using the helpers, because the lookup paths are built from it; one set
// of helpers thus serves the three templates.
struct TimerRun : PopupRun {
    std::string name;
    std::string timerText() {
        engine::Object* o = find("UICanvas/" + name + "/Main_Content/txt_Timer");
        auto* text = o ? o->getComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    engine::Object* part(const std::string& path) {
        return find("UICanvas/" + name + "/Main_Content/" + path);
    }
    void press(const std::string& path) {
        engine::Object* o = part(path);
        // ASSERT_NE returns from press alone, so the calling test carries on with its later
        // checks.
        ASSERT_NE(o, nullptr) << path;
        o->getComponent<engine::Button>()->submit();
    }
};

// The three countdown templates show their own header and the throttle's time left, refresh
// it every 0.25 s and close themselves 1 s after the wait has run out.
TEST(NextDownloadTimerPopup, ShowsTheTimeLeftAndClosesOneSecondAfterItRunsOut) {
    struct Case {
        const char* name;
        const char* header;
    };
    for (const Case& c :
         {Case{"NextDownloadTimerPopup", "Next download in"},
          Case{"NextRhymesDownloadTimerPopup", "Next rhyme download in"},
          Case{"NextRhymesDownloadTimerPopupLandscape", "Next rhyme download in"}}) {
        SCOPED_TRACE(c.name);
        TimerRun m;
        m.name = c.name;
        m.boot();
        m.open("Select Category");
        auto* throttle = MutliDownloadTimerController::Instance();
        // Planted before the popup opens, as the text is checked right after the opening frame.
        throttle->displayTimeRemaining = "01:05";
        m.open(c.name);
        EXPECT_EQ(m.timerText(), std::string(c.header) + " <color=#F13737>01:05</color>");
        throttle->displayTimeRemaining = MutliDownloadTimerController::kNextDownloadStart;
        // One refresh interval plus a frame makes sure that a refresh has picked up the new text,
        // wherever in its interval the popup was.
        m.run(0.25 + kFrame);
        EXPECT_EQ(m.timerText(),
                  std::string(c.header) + " <color=#F13737>NextDownloadStart</color>");
        // The close is due 1 s after that refresh. This run stops three frames short of a full
        // second and the next one adds those three, so the popup must go within that narrow
        // window.
        m.run(1 - 3 * kFrame);
        EXPECT_EQ(m.top(), c.name);
        m.run(3 * kFrame);
        EXPECT_EQ(m.top(), "Select Category");
        // A repeated close would take the category screen off as well; two more seconds give it
        // time to show.
        m.run(2);
        EXPECT_EQ(m.top(), "Select Category") << "one back step only";
    }
}

TEST(NextDownloadTimerPopup, ShopButtonsShowOnlyWhereTheShopIsOffered) {
    for (bool shop : {false, true}) {
        SCOPED_TRACE(shop ? "shop" : "no shop");
        TimerRun m;
        m.name = "NextDownloadTimerPopup";
        // The shop is offered in the US and not in Germany.
        m.store.device->country = shop ? "US" : "DE";
        m.boot();
        m.open(m.name);
        ASSERT_NE(m.part("ShopButtons"), nullptr);
        EXPECT_EQ(m.part("ShopButtons")->activeSelf(), shop);
    }
}

// Share for family (8) and for a local school (7) go to the share sheet with an empty app
// name, or only to the log without one; follow-us opens the maker's profile; close takes the
// popup alone. Every button clicks.
TEST(NextDownloadTimerPopup, ShareFollowAndClose) {
    TimerRun m;
    m.name = "NextDownloadTimerPopup";
    m.boot();
    registerContentSettings(*m.store.config);
    auto links = std::make_shared<engine::FakeLinkOpener>();
    m.e.services().set<engine::LinkOpener>(links);
    std::vector<std::pair<std::string, int>> shared;
    DownloadPopupLinks::onNativeShare = [&shared](const std::string& app, int place) {
        shared.emplace_back(app, place);
    };
    m.open("Select Category");
    m.open(m.name);
    // Drops the sounds made while opening, so that the count at the end covers the presses alone.
    m.clearSounds();
    for (const char* button : {"btn_ShareFamily", "btn_ShareSchool", "btn_FollowUs"}) {
        m.press(button);
        m.run(0.6);
    }
    EXPECT_EQ(shared, (std::vector<std::pair<std::string, int>>{{"", 8}, {"", 7}}));
    EXPECT_EQ(links->opened, std::vector<std::string>{"https://www.kidsapp.invalid/pipkin/"});
    EXPECT_EQ(m.top(), m.name);
    // Clearing the link selects the log branch and also lets go of the lambda that refers to the
    // local vector.
    DownloadPopupLinks::onNativeShare = nullptr;
    engine::LogCapture log;
    m.press("btn_ShareFamily");
    EXPECT_TRUE(log.contains("no share sheet for place 8"));
    m.run(0.6);
    m.press("btn_Close");
    m.frame();
    EXPECT_EQ(m.top(), "Select Category");
    // Three presses in the loop, the second family share and the close make five.
    EXPECT_EQ(m.starts("ButtonClick"), 5);
}

}  // namespace
