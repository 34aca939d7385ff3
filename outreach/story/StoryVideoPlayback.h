#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Object;
class Screen;
}  // namespace engine

// What the story screens' player asks of the story video: whether its file is on the device,
// fetching it, and the progress and completion of a fetch; and the fill it shows.
namespace storyvideo {

// Playback ends this close to the clip's end: the replay button shows then.
constexpr double kEndMargin = 0.3;

bool fileOnDevice();
std::string path();
// A fetcher runs that can bring the file.
bool canFetch();
void fetch();
// Joins the fetch's progress (0 to 1) and completion (true: the file was written).
void joinProgress(const void* owner, std::function<void(float)> progress,
                  std::function<void(bool)> completed);
void leaveProgress(const void* owner);

// The download bar of a story player: its "Bar_Progess" fill and its "Bar_Text" percentage.
void showDownloadProgress(engine::Object* bar, float progress);

// Keeps the screen awake while the story plays and afterwards gives back the time-out it
// found, which is never-sleep too while the app keeps the screen awake for its own videos.
class WakeKeeper {
  public:
    void keep(engine::Screen* screen, bool playing);

  private:
    std::optional<int> before_;
};

// The progress fill: the clock time over the clip's length, 0 before the length is known.
double fill(double clock, double length);

}  // namespace storyvideo
