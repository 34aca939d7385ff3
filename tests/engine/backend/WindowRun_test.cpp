/*
 * Drives whole runs of the window loop: openWindowFor decides from the options whether there is a
 * window, and runWindow steps it and returns an exit code. The screenshot tests run on simulated
 * time and draw in memory, so they finish at a known moment and the file can be compared pixel by
 * pixel.
 */
#ifdef KIDSAPP_HAVE_SDL

#include "engine/backend/sdl/WindowRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "tests/engine/backend/WindowFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

class WindowRunTest : public WindowFixture {};

// Hides its object a quarter of a second after start.
struct HideSoon : Component {
    // The name is bound in awake so that it exists by the time start schedules it.
    void awake() override {
        bindMethod("Hide", [this] { object()->setActive(false); });
    }
    void start() override { invoke("Hide", 0.25); }
};

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(WindowRunTest, ScreenshotRunStepsSimulatedTimeToTheMomentAndWritesIt) {
    picture("red", {255, 0, 0, 255});
    WindowRunOptions options;
    options.headless = true;  // a screenshot is drawn in memory all the same
    options.screenshot = dir.path() / "shot.png";
    // At 1/60 s a frame this is frame 30, well after the object hides at 0.25 s.
    options.screenshotAt = 0.5;
    options.window.audio = false;
    auto window = openWindowFor(engine, options);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->offscreen());
    Object* scene = load(R"(<Object name="Scene"><Canvas/>
      <Object name="Early" anchor="0,0" pivot="0,0" pos="0,0" size="100,100"><Image sprite="Sprites/red"/></Object>
      <Object name="Stays" anchor="1,1" pivot="1,1" pos="0,0" size="100,100"><Image sprite="Sprites/red"/></Object>
    </Object>)");
    ASSERT_TRUE(scene);
    // Added before the run begins, so its quarter of a second counts from the run's first frame.
    scene->find("Early")->addComponent<HideSoon>();

    EXPECT_EQ(runWindow(*window, engine, options), 0);
    EXPECT_NEAR(engine.clock().realtimeSinceStartup(), 0.5, 1e-6) << "30 fixed frames";
    auto shot = decodePng(readFile(dir.path() / "shot.png"), "shot");
    ASSERT_TRUE(shot) << "the file is a PNG";
    ASSERT_EQ((*shot)->width(), 1280) << "the default window: landscape 1280 x 720";
    ASSERT_EQ((*shot)->height(), 720);
    // The early square covered rows 620 to 719 at the left edge. Black there shows that the run
    // really advanced; the square at the top right shows that the scene was still drawn.
    EXPECT_TRUE(near((*shot)->pixel(50, 670), {0, 0, 0, 255})) << "hidden at 0.25 s";
    EXPECT_TRUE(near((*shot)->pixel(1230, 50), {255, 0, 0, 255}));
}

TEST_F(WindowRunTest, HeadlessRunsOpenNoWindowAndUnwritableScreenshotsFail) {
    WindowRunOptions headless;
    headless.headless = true;
    // With neither a window nor a screenshot asked for there is nothing to draw on, and the null
    // result is no error.
    EXPECT_FALSE(openWindowFor(engine, headless));

    WindowRunOptions bad;
    bad.headless = true;
    // The folder is never created, so the run reaches its moment and then fails at writing, which
    // gives exit code 1.
    bad.screenshot = dir.path() / "no-such-folder" / "shot.png";
    bad.screenshotAt = 0.1;
    bad.window.audio = false;
    auto window = openWindowFor(engine, bad);
    ASSERT_TRUE(window);
    LogCapture log;
    EXPECT_EQ(runWindow(*window, engine, bad), 1);
    EXPECT_TRUE(log.contains("cannot write")) << log.text();
}

}  // namespace

#endif
