#include "outreach/story/StoryVideoPlayback.h"

#include <algorithm>

#include "engine/ui/Screen.h"
#include "outreach/story/OurStoryDownloadController.h"

namespace storyvideo {

bool fileOnDevice() {
    const OurStoryDownloadController* fetcher = OurStoryDownloadController::cached();
    return fetcher && fetcher->isVideoDownloadAtPath();
}

std::string path() {
    const OurStoryDownloadController* fetcher = OurStoryDownloadController::cached();
    return fetcher ? fetcher->videopath : std::string();
}

bool canFetch() {
    return OurStoryDownloadController::cached() != nullptr;
}

void fetch() {
    if (OurStoryDownloadController* fetcher = OurStoryDownloadController::cached())
        fetcher->DownloadVideoFromServer();
}

void joinProgress(const void* owner, std::function<void(float)> progress,
                  std::function<void(bool)> completed) {
    OurStoryDownloadController::OnVideoDownloadProcess->join(std::move(progress), owner);
    OurStoryDownloadController::OnVideoDownloadCompleted->join(std::move(completed), owner);
}

void leaveProgress(const void* owner) {
    OurStoryDownloadController::OnVideoDownloadProcess->leaveAll(owner);
    OurStoryDownloadController::OnVideoDownloadCompleted->leaveAll(owner);
}

double fill(double clock, double length) {
    if (!(length > 0)) return 0;
    return std::clamp(clock / length, 0.0, 1.0);
}

void WakeKeeper::keep(engine::Screen* screen, bool playing) {
    if (!screen) return;
    if (playing && !before_) {
        before_ = screen->sleepTimeout();
        screen->setSleepTimeout(engine::Screen::NeverSleep);
    } else if (!playing && before_) {
        screen->setSleepTimeout(*before_);
        before_.reset();
    }
}

}  // namespace storyvideo
