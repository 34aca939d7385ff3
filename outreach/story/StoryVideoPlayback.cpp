#include "outreach/story/StoryVideoPlayback.h"

#include <algorithm>
#include <cmath>

#include "outreach/NativeShareController.h"

namespace storyvideo {

std::string path() {
    const auto& onDevice = NativeShareController::storyVideoOnDevice.get();
    return onDevice ? onDevice() : std::string();
}

bool fileOnDevice() {
    return !path().empty();
}

bool canFetch() {
    return false;
}

void fetch() {}

void joinProgress(const void*, std::function<void(float)>, std::function<void(bool)>) {}

void leaveProgress(const void*) {}

double fill(double clock, double length) {
    if (!(length > 0)) return 0;
    return std::clamp(clock / length, 0.0, 1.0);
}

std::string percent(float progress) {
    // nearbyint rounds in the current mode, which is to nearest with ties to even.
    return std::to_string(static_cast<long>(std::nearbyint(progress * 100.0))) + "%";
}

}  // namespace storyvideo
