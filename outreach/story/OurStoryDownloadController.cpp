#include "outreach/story/OurStoryDownloadController.h"

#include <utility>

#include "content/packs/GoogleAssetBundleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/delivery/PackRequest.h"
#include "engine/io/Files.h"
#include "engine/services/AppConfig.h"
#include "engine/services/Reachability.h"

namespace {

constexpr const char* kFetch = "AsyncDownloadVideoFromAssetDelivery";
constexpr double kProgressPeriod = 0.1;
// The file is the maker's video: the log names it by its role, not its path.
constexpr const char* kLogName = "story video";

bool plainFileName(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.size() > 120) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

}  // namespace

std::string OurStoryDownloadController::storyFileName(const std::string& setting) {
    // The setting becomes a path in the data folder, so only a plain file name is taken.
    if (!plainFileName(setting)) {
        engine::Log::error(std::string("The setting ") + kFileNameSetting +
                           " is not a plain file name; the story video keeps its default name");
        return std::string(kDefaultFileName) + ".mp4";
    }
    return setting + ".mp4";
}

void OurStoryDownloadController::serviceAwake() {
    nameAfterService();
}

void OurStoryDownloadController::start() {
    const auto* config = engine().service<engine::AppConfig>();
    fileName_ = storyFileName(config ? config->get(kFileNameSetting) : kDefaultFileName);
    auto* files = engine().service<engine::Files>();
    if (!files) {
        engine::Log::error("OurStoryDownloadController: no data folder for the story video");
        return;
    }
    takeOverOlderFile();
    videopath = files->absolute(engine::Folder::Data, fileName_).string();
    if (isVideoDownloadAtPath()) return;
    // Offline the request could only fail; a play button fetches once there is a connection.
    const auto* net = engine().service<engine::Reachability>();
    if (net && !net->isOnline()) {
        engine::Log::info("The story video is fetched when a play button asks for it");
        return;
    }
    startCoroutine(kFetch, AsyncDownloadVideoFromAssetDelivery());
}

void OurStoryDownloadController::takeOverOlderFile() {
    auto* files = engine().service<engine::Files>();
    if (!files->exists(engine::Folder::Data, kOlderFile)) return;
    // With both names on the device the current file is the one a fetch wrote: it is kept and
    // the older one left as it is.
    if (files->exists(engine::Folder::Data, fileName_)) return;
    if (auto moved = files->move(engine::Folder::Data, kOlderFile, fileName_, kLogName); !moved)
        engine::Log::error("The older story video was not renamed: " + moved.error().message);
}

bool OurStoryDownloadController::isVideoDownloadAtPath() const {
    const auto* files = engine().service<engine::Files>();
    return files && !fileName_.empty() && files->exists(engine::Folder::Data, fileName_);
}

void OurStoryDownloadController::DownloadVideoFromServer() {
    if (IsCalledFromDownload) return;
    IsCalledFromDownload = true;
    // A fetch on its way (the one started at start) reports to this press too.
    if (fetching_ || isVideoDownloadAtPath()) return;
    startCoroutine(kFetch, AsyncDownloadVideoFromAssetDelivery());
}

engine::Co OurStoryDownloadController::AsyncDownloadVideoFromAssetDelivery() {
    if (isVideoDownloadAtPath() || fetching_) co_return;
    fetching_ = true;
    auto reported = std::make_shared<bool>(false);
    // Named, not temporaries of the co_await operand: g++ 12 destroys those twice.
    GoogleAssetBundleManager::Callback done =
        [this, reported](const std::shared_ptr<engine::PackRequest>& request, bool ok) {
            *reported = true;
            fetching_ = false;
            completed(request, ok);
        };
    GoogleAssetBundleManager::RequestStarted sample =
        [this](const std::shared_ptr<engine::PackRequest>& request) {
            startCoroutine(ShowProgress(request));
        };
    co_await GoogleAssetBundleManager::fetchPack(*this, kPack, std::move(done), std::move(sample));
    if (*reported) co_return;
    // No delivery service: a waiting player must not keep its download bar for ever.
    fetching_ = false;
    failed();
}

engine::Co OurStoryDownloadController::ShowProgress(std::shared_ptr<engine::PackRequest> request) {
    while (!request->isDone()) {
        OnVideoDownloadProcess->raise(static_cast<float>(request->progress()));
        co_await engine::waitForSeconds(kProgressPeriod);
    }
}

void OurStoryDownloadController::completed(const std::shared_ptr<engine::PackRequest>& request,
                                           bool ok) {
    if (!ok || request->error() != engine::PackError::None || !request->bundle()) {
        failed();
        return;
    }
    // The pack stays loaded for the run; its one bytes asset is the video.
    std::optional<std::string> bytes = request->bundle()->loadBytes(kPack);
    if (!bytes || bytes->empty()) {
        engine::Log::error(std::string("The story pack holds no video asset ") + kPack);
        failed();
        return;
    }
    auto* files = engine().service<engine::Files>();
    // Written to a temporary file and renamed: a player never opens half a video.
    if (auto written = files->write(engine::Folder::Data, fileName_, *bytes, kLogName); !written) {
        failed();
        return;
    }
    OnVideoDownloadCompleted->raise(true);
}

void OurStoryDownloadController::failed() {
    IsCalledFromDownload = false;
    OnVideoDownloadCompleted->raise(false);
}
