#ifdef KIDSAPP_HAVE_SDL

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/App.h"
#include "engine/backend/sdl/WindowRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/VideoPlayer.h"
#include "tests/engine/media/ClipFixtures.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The shipped data with the counting clip as the lion's intro: every entry of data/ linked in,
// but VideoMode, which holds only that clip.
void makeDataRoot(const fs::path& root) {
    for (const auto& entry : fs::directory_iterator(testsupport::sourceDataDir()))
        if (entry.path().filename() != "VideoMode")
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    fs::create_directories(root / "VideoMode/Intro");
    fs::copy_file(cliptest::clipPath("counter_av.mp4"),
                  root / "VideoMode/Intro/CharacterIntro_Lion.mp4");
}

struct Shot {
    int shown = -1;   // the number the screenshot shows
    int played = -1;  // the picture the launch stage's player had then
};

// A fresh home's first launch, drawn in memory and written as a screenshot `at` seconds in, as
// `kidsapp --headless --home H --screenshot F --at S` does.
Shot screenshotAt(const fs::path& data, double at) {
    testsupport::TempDir home;
    const fs::path file = home.path() / "shot.png";
    app::AppOptions options;
    options.headless = true;
    options.dataDir = data;
    options.home = home.path() / "home";
    options.seed = 1;
    std::ostringstream out;
    app::App app(options, out);
    engine::WindowRunOptions window;
    window.headless = true;
    window.screenshot = file;
    window.screenshotAt = at;
    window.window.audio = false;
    auto backend = engine::openWindowFor(app.engine(), window);
    Shot shot;
    if (!backend || !app.boot()) return shot;
    if (engine::runWindow(*backend, app.engine(), window) != 0) return shot;
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto picture = engine::decodePng(bytes.str(), "shot");
    if (!picture) return shot;
    // The intro fills the screen; its number is read across the whole width.
    shot.shown = cliptest::shownNumber(**picture);
    if (engine::Object* o = app.engine().stage().find("LoadingScreen"))
        if (auto* player = o->getComponent<engine::VideoPlayer>())
            shot.played = player->frameIndex();
    return shot;
}

TEST(IntroScreenshot, AtOneAndTwoAndAHalfSecondsShowsTwoPicturesOfTheLionsIntro) {
    testsupport::TempDir data;
    makeDataRoot(data.path());
    const Shot early = screenshotAt(data.path(), 1.0);
    const Shot late = screenshotAt(data.path(), 2.5);
    // The clip plays from 0.2 s (and one frame to prepare), at 12 pictures a second.
    EXPECT_NEAR(early.shown, 9, 1);
    EXPECT_NEAR(late.shown, 27, 1);
    EXPECT_EQ(early.shown, early.played) << "the picture on screen is the player's";
    EXPECT_EQ(late.shown, late.played);
}

}  // namespace

#endif
