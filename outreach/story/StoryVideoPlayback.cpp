/*
 * Gives the story players one narrow way to the download controller, and holds the small
 * calculations they share. The file queries and the fetch go through the cached controller and do
 * nothing, or answer false or empty, when there is none. Progress listeners join static events
 * instead, so they can join before a controller exists.
 */
#include "outreach/story/StoryVideoPlayback.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "outreach/story/OurStoryDownloadController.h"
#include "outreach/story/OurStory_Video.h"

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

// The owner is the key for leaving: leaveProgress must get the same pointer, or the callbacks stay
// joined.
void joinProgress(const void* owner, std::function<void(float)> progress,
                  std::function<void(bool)> completed) {
    OurStoryDownloadController::OnVideoDownloadProcess->join(std::move(progress), owner);
    OurStoryDownloadController::OnVideoDownloadCompleted->join(std::move(completed), owner);
}

void leaveProgress(const void* owner) {
    OurStoryDownloadController::OnVideoDownloadProcess->leaveAll(owner);
    OurStoryDownloadController::OnVideoDownloadCompleted->leaveAll(owner);
}

// A clock of 15 in a clip of 60 gives 0.25; a clock past the length is held at 1.
double fill(double clock, double length) {
    if (!(length > 0)) return 0;
    return std::clamp(clock / length, 0.0, 1.0);
}

void showDownloadProgress(engine::Object* bar, float progress) {
    if (!bar) return;
    if (engine::Object* fill = bar->find("Bar_Progess"))
        if (auto* image = fill->getComponent<engine::Image>()) image->setFillAmount(progress);
    if (engine::Object* label = bar->find("Bar_Text"))
        if (auto* text = label->getComponent<engine::Text>())
            text->text = OurStory_Video::percentText(progress);
}

// Only the first playing call stores the time-out. A second one would otherwise store NeverSleep
// as the value to give back, and the screen would stay awake after the story.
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
