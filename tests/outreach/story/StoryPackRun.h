#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/delivery/PackManifest.h"
#include "outreach/OutreachTypes.h"
#include "outreach/story/OurStoryDownloadController.h"
#include "tests/content/packs/PackRun.h"
#include "tests/support/TempDir.h"

namespace storytest {

// The story fetcher's launch: a home, a store that may hold the story pack, the delivery
// service and the pack follower, and what the fetcher reported.
struct StoryPackRun {
    testsupport::TempDir home;
    packtest::PackRun run{home.path()};
    std::vector<bool> completions;
    std::vector<float> progress;
    engine::LogCapture log;

    StoryPackRun() {
        registerOutreachSettings(*run.config);
        OurStoryDownloadController::OnVideoDownloadCompleted->join(
            [this](bool ok) { completions.push_back(ok); });
        OurStoryDownloadController::OnVideoDownloadProcess->join(
            [this](float p) { progress.push_back(p); });
    }

    // The story pack in the store with one bytes asset of this name.
    void storeStory(const std::string& bytes, const std::string& asset = "tarnwickeducation") {
        ASSERT_TRUE(engine::PackManifest::writeFolder(
                        run.storeFolder() / OurStoryDownloadController::kPack,
                        {{asset, engine::AssetType::Bytes, bytes, asset + ".mp4"}})
                        .ok());
    }
    // Places the fetcher and runs its start step.
    OurStoryDownloadController* start() {
        auto* c = run.engine->stage()
                      .createObject("OurStoryDownloadController")
                      ->addComponent<OurStoryDownloadController>();
        run.frames(1);
        return c;
    }
    int retrieves() const {
        int n = 0;
        for (const std::string& call : run.delivery->calls())
            if (call == std::string("retrieve ") + OurStoryDownloadController::kPack) ++n;
        return n;
    }
};

}  // namespace storytest
