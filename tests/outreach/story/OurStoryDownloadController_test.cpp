/*
 * Drives the story video's fetch from the moment it starts to the stored file, against a pack
 * store kept in a local folder. StoryPackRun starts the controller, counts the retrievals asked of
 * the store and records the progress and completion events. Simulated time moves only when a test
 * runs it, so the state right after start() can be checked before any transfer. The tests share
 * one rule: a start fetch and the play presses that join it make one retrieval and one completion
 * event.
 */
#include "outreach/story/OurStoryDownloadController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "tests/outreach/story/StoryPackRun.h"

namespace {

using storytest::StoryPackRun;

const std::string kVideo(300'000, 'v');  // about 1.2 s of transfer at the fixture's bandwidth

// Looks through the data folder for names the file layer marks as temporary, which shows whether a
// finished or failed write left a partial file behind.
bool leftTemporaries(const StoryPackRun& r) {
    for (const std::string& name : r.run.files->fileNames(engine::Folder::Data))
        if (engine::Files::isTemporaryName(name)) return true;
    return false;
}

TEST(OurStoryFetcher, TheSettingGivesTheFileNameOnlyWhenItIsAPlainName) {
    struct Case {
        const char* setting;
        const char* file;
    };
    // A name that is empty, holds a slash or backslash, or starts with a dot falls back to
    // OurStory.mp4. Inner spaces are allowed, so "Our Story 2" becomes "Our Story 2.mp4".
    const Case cases[] = {
        {"OurStory", "OurStory.mp4"},
        {"Our Story 2", "Our Story 2.mp4"},
        {"", "OurStory.mp4"},
        {"../OurStory", "OurStory.mp4"},
        {"videos/OurStory", "OurStory.mp4"},
        {".hidden", "OurStory.mp4"},
        {"a\\b", "OurStory.mp4"},
    };
    engine::LogCapture log;
    for (const Case& c : cases)
        EXPECT_EQ(OurStoryDownloadController::storyFileName(c.setting), c.file) << c.setting;
}

TEST(OurStoryFetcher, AFileUnderTheOlderNameIsRenamedAndNoPackIsRequested) {
    StoryPackRun r;
    // The store does hold the pack, so a retrieval count of 0 means that none was asked for, not
    // that none was possible.
    r.storeStory(kVideo);
    r.run.writeRaw("videoFile.mp4", "older video");
    OurStoryDownloadController* c = r.start();
    r.run.run(2);
    EXPECT_EQ(r.run.rawFile("OurStory.mp4"), "older video");
    EXPECT_FALSE(r.run.has("videoFile.mp4"));
    EXPECT_EQ(c->videopath, (r.home.path() / "data" / "OurStory.mp4").string());
    EXPECT_TRUE(c->isVideoDownloadAtPath());
    EXPECT_EQ(r.retrieves(), 0);
}

TEST(OurStoryFetcher, WithBothNamesTheCurrentFileIsKept) {
    StoryPackRun r;
    r.run.writeRaw("videoFile.mp4", "older video");
    r.run.writeRaw("OurStory.mp4", "current video");
    OurStoryDownloadController* c = r.start();
    r.run.run(1);
    // Renaming the older file over this one would leave "older video" here.
    EXPECT_EQ(r.run.rawFile("OurStory.mp4"), "current video");
    EXPECT_TRUE(c->isVideoDownloadAtPath());
    EXPECT_EQ(r.retrieves(), 0);
}

TEST(OurStoryFetcher, AMissingFileIsFetchedAtStartWithProgressAndWritten) {
    StoryPackRun r;
    r.storeStory(kVideo);
    OurStoryDownloadController* c = r.start();
    // No time has run since start(), so these two lines show that the fetch begins with the start
    // itself and not some frames later.
    EXPECT_FALSE(c->isVideoDownloadAtPath());
    EXPECT_TRUE(c->isFetching());
    r.run.run(4);
    EXPECT_EQ(r.retrieves(), 1);
    EXPECT_EQ(r.completions, std::vector<bool>{true});
    EXPECT_EQ(r.run.rawFile("OurStory.mp4"), kVideo);
    EXPECT_FALSE(leftTemporaries(r));
    EXPECT_FALSE(c->IsCalledFromDownload) << "the start fetch is not a play button's";
    // Every 0.1 s over about 1.2 s of transfer, never going back.
    ASSERT_GE(r.progress.size(), 10u);
    // About 12 reports are due, one each 0.1 s for 1.2 s, so the floor of 10 above leaves a little
    // room. The first must be exactly 0.
    EXPECT_EQ(r.progress.front(), 0.0f);
    for (size_t i = 1; i < r.progress.size(); ++i) EXPECT_GE(r.progress[i], r.progress[i - 1]);
    EXPECT_GT(r.progress.back(), 0.5f);
}

// Each way a fetch can end without a video: the player must be told false, and a play button
// may fetch again.
TEST(OurStoryFetcher, AFetchThatEndsWithoutAVideoReportsFalseAndLeavesNoFile) {
    enum class Break { Offline, NoSuchPack, NoVideoAsset, WriteFails, DiskFull };
    for (Break b : {Break::Offline, Break::NoSuchPack, Break::NoVideoAsset, Break::WriteFails,
                    Break::DiskFull}) {
        SCOPED_TRACE(static_cast<int>(b));
        StoryPackRun r;
        // With the asset named "poster" the pack itself arrives, but the video looked for in it is
        // not there.
        r.storeStory(kVideo, b == Break::NoVideoAsset ? "poster" : "tarnwickeducation");
        if (b == Break::Offline) r.run.net.state = engine::NetworkReachability::NotReachable;
        if (b == Break::NoSuchPack)
            std::filesystem::remove_all(r.run.storeFolder() / "tarnwickeducation");
        // This fault and the next are tied to OurStory.mp4, so they strike when the video is
        // stored; the retrieval itself is left alone.
        if (b == Break::WriteFails)
            r.run.files->setFaultForTests(engine::Fault::FailRename, 0, "OurStory.mp4");
        if (b == Break::DiskFull)
            r.run.files->setFaultForTests(engine::Fault::DiskFull, 1000, "OurStory.mp4");
        OurStoryDownloadController* c = r.start();
        c->DownloadVideoFromServer();  // a play press joins the start fetch, or starts one
        r.run.run(4);
        EXPECT_EQ(r.completions, std::vector<bool>{false});
        EXPECT_FALSE(c->IsCalledFromDownload);
        EXPECT_FALSE(c->isFetching());
        EXPECT_FALSE(r.run.has("OurStory.mp4"));
        EXPECT_FALSE(leftTemporaries(r));
        // Offline counts one as well: the start asks nothing there, but the play press still asks
        // the store and gets a failure.
        EXPECT_EQ(r.retrieves(), 1);

        // The next play press fetches again.
        r.run.files->setFaultForTests(engine::Fault::None);
        // The count can rise only if the failed fetch is no longer held as running; otherwise this
        // press would join it and ask nothing.
        c->DownloadVideoFromServer();
        r.run.run(0.1);
        EXPECT_EQ(r.retrieves(), 2);
    }
}

TEST(OurStoryFetcher, AnOfflineStartAsksNothingUntilAPlayPress) {
    StoryPackRun r;
    r.storeStory(kVideo);
    r.run.net.state = engine::NetworkReachability::NotReachable;
    OurStoryDownloadController* c = r.start();
    r.run.run(1);
    EXPECT_EQ(r.retrieves(), 0);
    EXPECT_TRUE(r.completions.empty());
    // A carrier connection is enough, so the fetch does not insist on Wi-Fi.
    r.run.net.state = engine::NetworkReachability::ViaCarrierDataNetwork;
    c->DownloadVideoFromServer();
    r.run.run(4);
    EXPECT_EQ(r.retrieves(), 1);
    EXPECT_EQ(r.completions, std::vector<bool>{true});
}

TEST(OurStoryFetcher, APlayPressDuringTheStartFetchJoinsIt) {
    StoryPackRun r;
    r.storeStory(kVideo);
    OurStoryDownloadController* c = r.start();
    // Half a second lies inside the 1.2 s or so of transfer, so both presses arrive while the
    // start fetch is still running.
    r.run.run(0.5);
    c->DownloadVideoFromServer();
    c->DownloadVideoFromServer();
    r.run.run(4);
    EXPECT_EQ(r.retrieves(), 1);
    // The start and two presses still give a single event, so the player is not told twice.
    EXPECT_EQ(r.completions, std::vector<bool>{true});
    EXPECT_TRUE(c->IsCalledFromDownload) << "a play button's fetch succeeded";
    // Once it succeeded, a later press asks nothing more of the store.
    c->DownloadVideoFromServer();
    r.run.run(1);
    EXPECT_EQ(r.retrieves(), 1);
}

TEST(OurStoryFetcher, TheFileNameComesFromTheSetting) {
    StoryPackRun r;
    // Set before start(), because the fetch that begins there already stores its file under this
    // name.
    r.run.config->set("storyVideoFileName", "Made With Love");
    r.storeStory(kVideo);
    OurStoryDownloadController* c = r.start();
    r.run.run(4);
    EXPECT_TRUE(r.run.has("Made With Love.mp4"));
    EXPECT_EQ(std::filesystem::path(c->videopath).filename(), "Made With Love.mp4");
}

}  // namespace
