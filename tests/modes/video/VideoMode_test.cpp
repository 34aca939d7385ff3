#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/video/VideoAssetBundleManager.h"
#include "engine/core/Stage.h"
#include "engine/ui/Text.h"
#include "modes/video/SelectVideoPopup.h"
#include "modes/video/VideoModeGameplay.h"
#include "shell/GameUIController.h"
#include "tests/modes/picture/PicturePlay.h"

namespace {

using picturetest::Line;
using picturetest::PicturePlay;

struct VideoRun {
    PicturePlay p;

    explicit VideoRun(app::AppOptions options = {}) : p(options) {}

    VideoAssetBundleManager* videos() { return VideoAssetBundleManager::cached(); }
    SelectVideoPopup* open() {
        engine::Status tapped = p.h().tap("MainScreen/btn-VideoMode");
        EXPECT_TRUE(tapped) << tapped.error().message;
        p.run(1);
        engine::Object* popup = p.e().stage().findPath("Select Video");
        return popup ? popup->getComponent<SelectVideoPopup>() : nullptr;
    }
    // Taps video 1 and then, before the mode is made (0.8 s after the tap), hands it this play
    // order and tapped id, as a chooser with other videos would; returns the new mode.
    VideoModeGameplay* enterWith(const char* sequence, int tapped) {
        EXPECT_TRUE(open());
        EXPECT_TRUE(p.h().tap("Select Video/Panel/videoCategoriesPanel/Btn_1"));
        videos()->gameplayVideoSequenceList = sequence;
        videos()->gameplayVideoClickId = tapped;
        for (int i = 0; i < 600; ++i) {
            p.e().step(1.0 / 60);
            if (engine::Object* o = p.e().stage().findPath("GamePlay/VideoMode"))
                return o->getComponent<VideoModeGameplay>();
        }
        return nullptr;
    }
    bool shown(SelectVideoPopup* s, const char* panel, int id) {
        engine::Object* b =
            s->object()->find(std::string("Panel/") + panel + "/Btn_" + std::to_string(id));
        return b && b->activeSelf();
    }
};

// The built-in four play; 5 to 9 wait under the heading. All nine playable: no heading.
TEST(VideoChooser, PlayButtonsForWhatPlaysAndDownloadsForTheRest) {
    for (bool allNine : {false, true}) {
        SCOPED_TRACE(allNine ? "all nine" : "the built-in four");
        VideoRun r;
        r.p.boot();
        if (allNine)
            for (auto& row : r.videos()->lstVideoBundleDataDetails) row.isBundleDownloaded = true;
        SelectVideoPopup* s = r.open();
        ASSERT_TRUE(s);
        EXPECT_EQ(r.videos()->gameplayVideoSequenceList, allNine ? "1,2,3,4,5,6,7,8,9" : "1,2,3,4");
        for (int id = 1; id <= 9; ++id) {
            EXPECT_EQ(r.shown(s, "videoCategoriesPanel", id), allNine || id <= 4) << id;
            if (!allNine) {
                EXPECT_EQ(r.shown(s, "DownloadCategoriesPanel", id), id >= 5) << id;
            }
        }
        EXPECT_EQ(s->downloadTextPanel->activeSelf(), !allNine);
        EXPECT_EQ(s->DownloadCategoriesPanel->activeSelf(), !allNine);
    }
}

// A download button: online it leads through the parents' redirect (for videos), offline to
// the no-connection notice.
TEST(VideoChooser, ADownloadButtonLeadsToTheParentsOrSaysOffline) {
    for (bool offline : {false, true}) {
        app::AppOptions options;
        options.offline = offline;
        VideoRun r(options);
        r.p.boot();
        ASSERT_TRUE(r.open());
        ASSERT_TRUE(r.p.h().tap("Select Video/Panel/DownloadCategoriesPanel/Btn_7"));
        r.p.run(0.6);
        EXPECT_EQ(r.p.h().app().topScreenName(),
                  offline ? "NoInternetConnectionErrorPopup" : "DownloadFromSettingScreenPopup");
        if (!offline) {
            EXPECT_EQ(GameUIController::Instance()->nextScreen_fromParentSection,
                      GameUIController::NEXTSCREEN_FROMPARENTSECTION::Videos);
        }
    }
}

// Tapping video 3 plays 3, 4, 1, 2, 3, each named by its own row, handing over 0.8 s before
// each 12 s clip ends with the television sound.
TEST(VideoMode, TappedVideoFirstThenTheOthersInTableOrder) {
    VideoRun r;
    r.p.boot();
    ASSERT_TRUE(r.open());
    const double from = r.p.now();
    ASSERT_TRUE(r.p.h().tap("Select Video/Panel/videoCategoriesPanel/Btn_3"));
    r.p.run(4 * 11.2 + 5);
    const std::vector<Line> played = r.p.heard("video: ", from);
    std::vector<std::string> clips;
    for (const Line& l : played) clips.push_back(l.text);
    EXPECT_EQ(clips, (std::vector<std::string>{
                         "video: VideoMode/local_video_3", "video: VideoMode/local_video_4",
                         "video: VideoMode/local_video_1", "video: VideoMode/local_video_2",
                         "video: VideoMode/local_video_3"}));
    for (size_t i = 1; i < played.size(); ++i)
        EXPECT_NEAR(played[i].t - played[i - 1].t, 11.2, 0.05);
    EXPECT_EQ(r.p.heard("sound: TvSignal").size(), 4u);
    std::vector<std::string> named;
    for (const Line& l : r.p.heard("sound: "))
        for (const char* animal : {"Cat", "Cow", "Dog", "Goat"})
            if (l.text == std::string("sound: ") + animal) named.push_back(animal);
    EXPECT_EQ(named, (std::vector<std::string>{"Dog", "Goat", "Cat", "Cow", "Dog"}));
}

// The play order and the names: video 7 playable comes fifth under the name of row 7; a tapped
// id that the order lacks starts at the beginning.
TEST(VideoMode, OrderAndNamesFollowTheTable) {
    struct Case {
        const char* sequence;
        int tapped;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"1,2,3,4,7", 1, {"Cat", "Cow", "Dog", "Goat", "Transport", "Cat"}},
        {"1,2,3,4", 8, {"Cat", "Cow", "Dog", "Goat", "Cat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequence);
        VideoRun r;
        r.p.boot();
        VideoModeGameplay* mode = r.enterWith(c.sequence, c.tapped);
        ASSERT_TRUE(mode);
        std::vector<std::string> names{r.p.shell()->currentScreenItem};
        EXPECT_EQ(r.p.shell()->currentScreenBundle, "") << "a video is named from the sound packs";
        for (size_t i = 1; i < c.names.size(); ++i) {
            mode->LoadData();
            names.push_back(r.p.shell()->currentScreenItem);
        }
        EXPECT_EQ(names, c.names);
    }
}

// Only unplayable videos: nothing is scheduled, so nothing spins and nothing plays.
TEST(VideoMode, AMissingClipDoesNotSpin) {
    VideoRun r;
    r.p.boot();
    const double from = r.p.now();
    VideoModeGameplay* mode = r.enterWith("5,6", 5);
    ASSERT_TRUE(mode);
    r.p.run(1);  // past the book's opening
    EXPECT_FALSE(mode->isInvoking(VideoModeGameplay::kChangeVideo));
    r.p.run(20);
    EXPECT_TRUE(r.p.heard("video: ", from).empty());
    EXPECT_TRUE(r.p.heard("sound: TvSignal", from).empty());
    EXPECT_TRUE(r.p.shell()->gameplayCloseTransform->activeSelf()) << "the child can leave";
}

}  // namespace
