#pragma once

#include <memory>
#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "foundation/screens/Singleton.h"

namespace engine {
class PackRequest;
}

// Keeps the maker's story video in the data folder: a file left under the older name is taken
// over at start, and while the file is missing the story pack is fetched from the delivery
// service (its one bytes asset is the MP4). Progress and completion go to whichever story
// player is shown.
class OurStoryDownloadController : public Singleton<OurStoryDownloadController> {
  public:
    static constexpr const char* kPack = "tarnwickeducation";
    static constexpr const char* kOlderFile = "videoFile.mp4";
    static constexpr const char* kFileNameSetting = "storyVideoFileName";
    static constexpr const char* kDefaultFileName = "OurStory";

    // A fetch ended: true when the story file was written.
    static inline engine::ClassWide<engine::Event<bool>> OnVideoDownloadCompleted;
    // The running fetch's progress from 0 to 1, every 0.1 s.
    static inline engine::ClassWide<engine::Event<float>> OnVideoDownloadProcess;

    // The story file's full path, set in the start step.
    std::string videopath;
    // A fetch asked for by a play button is running or has succeeded; cleared when one fails.
    bool IsCalledFromDownload = false;
    // The plain web download has no caller here, so this stays false.
    bool isVideoCurrentDownload = false;

    bool isVideoDownloadAtPath() const;
    // A play button's fetch: once per run while it succeeds, again after a failure. A press
    // while a fetch runs joins that fetch.
    void DownloadVideoFromServer();
    // Whether a request for the pack is on its way.
    bool isFetching() const { return fetching_; }

    // The story file's name in the data folder for the setting's value: the value and ".mp4";
    // a value that is not a plain file name gives the default.
    static std::string storyFileName(const std::string& setting);

  protected:
    void serviceAwake() override;
    void start() override;

  private:
    void takeOverOlderFile();
    engine::Co AsyncDownloadVideoFromAssetDelivery();
    engine::Co ShowProgress(std::shared_ptr<engine::PackRequest> request);
    void completed(const std::shared_ptr<engine::PackRequest>& request, bool ok);
    // The failure ending of a fetch.
    void failed();

    std::string fileName_;
    bool fetching_ = false;
};
