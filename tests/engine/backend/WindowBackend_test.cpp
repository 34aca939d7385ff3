/*
 * Judges the window backend by the pixels it draws and by the input that arrives in the engine;
 * the tests compile only where KIDSAPP_HAVE_SDL is defined. A typical test writes its pictures to
 * disk, opens the window, loads a scene from XML and steps frames, then reads pixels back, or
 * pushes events and steps again so that they arrive. Scenes count y up from the bottom, while
 * captured pictures and pushed positions count rows down from the top, so several checks convert
 * between the two through the letterbox.
 */
#ifdef KIDSAPP_HAVE_SDL

#include "engine/backend/sdl/WindowBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/backend/sdl/DrawListRenderer.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/media/Mixer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasure.h"
#include "tests/engine/backend/WindowFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class WindowBackendTest : public WindowFixture {};

// 400 x 200 pixels, one canvas unit a pixel.
constexpr const char* kScene = R"(<Object name="Scene">
  <Canvas/>
  <Object name="Red" anchor="0,0" pivot="0,0" pos="20,20" size="60,60"><Image sprite="Sprites/red"/></Object>
  <Object name="Tinted" anchor="0,0" pivot="0,0" pos="100,20" size="60,60">
    <Image sprite="Sprites/white" color="#00FF00"/>
  </Object>
  <Object name="Hidden" active="false" anchor="0,0" pivot="0,0" pos="180,20" size="60,60">
    <Image sprite="Sprites/red"/>
  </Object>
  <Object name="Glass" anchor="0,0" pivot="0,0" pos="260,20" size="60,60">
    <Image sprite="Sprites/white" color="#FFFFFF80"/>
  </Object>
  <Object name="Above" anchor="0,0" pivot="0,0" pos="340,20" size="50,60">
    <Canvas overrideSorting="true" sortingOrder="5"/>
    <Image sprite="Sprites/blue"/>
  </Object>
  <Object name="Below" anchor="0,0" pivot="0,0" pos="340,20" size="50,60"><Image sprite="Sprites/red"/></Object>
  <Object name="Lost" anchor="0,0" pivot="0,0" pos="20,110" size="80,70">
    <Image sprite="Sprites/Animals/lion"/>
  </Object>
  <Object name="Bar" anchor="0,0" pivot="0,0" pos="120,110" size="80,40">
    <Image sprite="Sprites/red" type="Filled" fillMethod="Horizontal" fillAmount="0.5"/>
  </Object>
  <Object name="Ring" anchor="0,0" pivot="0,0" pos="220,110" size="60,60">
    <Image sprite="Sprites/red" type="Filled" fillMethod="Radial360" fillAmount="0.25"/>
  </Object>
  <Object name="Turned" anchor="0,0" pos="320,140" size="60,10" rotation="90">
    <Image sprite="Sprites/red"/>
  </Object>
  <Object name="Window" anchor="0,0" pivot="0,0" pos="350,110" size="20,20">
    <RectMask2D/>
    <Object name="Pane" anchor="0,0" pivot="0,0" size="40,40"><Image sprite="Sprites/red"/></Object>
  </Object>
</Object>)";

TEST_F(WindowBackendTest, DrawsTheSceneByTheDrawListsRules) {
    picture("red", {255, 0, 0, 255});
    picture("white", {255, 255, 255, 255});
    picture("blue", {0, 0, 255, 255});
    open();
    // The capture starts before the scene loads, so the message about the missing lion picture is
    // caught whether it comes at loading or at drawing.
    LogCapture log;
    ASSERT_TRUE(load(kScene));
    frame();
    const Rgba8 red{255, 0, 0, 255}, bg = rgba(kBackground);
    struct Case {
        const char* what;
        Vec2 at;
        Rgba8 expected;
    };
    // Points are in scene units, y up. Glass is white at alpha 0x80, 128/255, so each channel is
    // 128 plus just under half the background. Bar spans x 120 to 200 and is cut at 160, so 140 is
    // filled and 180 is not. Turned is 60 x 10 about (320, 140): upright it covers y 110 to 170,
    // lying flat it would reach x 350 and cover (342, 140). The lion's card is read near its
    // corner, away from the name written on it.
    const Case cases[] = {
        {"a sprite's colour at its centre", {50, 50}, red},
        {"the image colour tints the sprite", {130, 50}, {0, 255, 0, 255}},
        {"a hidden object draws nothing", {210, 50}, bg},
        {"half alpha blends with what lies below", {290, 50}, {140, 153, 166, 255}},
        {"a higher sorting order draws on top, though earlier in the tree",
         {365, 50},
         {0, 0, 255, 255}},
        {"a missing picture draws its card",
         {25, 115},
         rgba(DrawListRenderer::placeholderColor("Sprites/Animals/lion"))},
        {"a horizontal fill shows its left half", {140, 130}, red},
        {"... and not the right half", {180, 130}, bg},
        {"a radial fill of a quarter turns clockwise from the bottom", {230, 120}, red},
        {"... leaving the other quarters empty", {270, 160}, bg},
        {"a rotated bar stands upright", {320, 160}, red},
        {"... and no longer lies flat", {342, 140}, bg},
        {"a mask shows its child inside", {360, 120}, red},
        {"... and hides it outside", {380, 140}, bg},
    };
    for (const Case& c : cases) {
        Rgba8 got = pixelAt(c.at);
        EXPECT_TRUE(near(got, c.expected))
            << c.what << ": " << show(got) << " instead of " << show(c.expected);
    }
    EXPECT_TRUE(log.contains("Sprites/Animals/lion")) << "the missing picture is logged";
}

TEST_F(WindowBackendTest, AFrameDrawnOnlyWhereItChangedIsTheFrameDrawnWhole) {
    // Pictures of 8 x 8 pixels, so that every image is scaled; some of them turned, faded,
    // filled, masked or missing, and a text over them.
    Texture stripes("stripes", 8, 8);
    // The first column is fully transparent and the others are opaque, so scaling also has to
    // treat a see-through edge alike in both drawings. The largest channel value is 7 * 32 = 224,
    // which fits a byte.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            stripes.setPixel(
                x, y,
                {std::uint8_t(x * 32), std::uint8_t(y * 32), 90, std::uint8_t(x == 0 ? 0 : 255)});
    auto png = encodePng(stripes);
    ASSERT_TRUE(png);
    std::filesystem::create_directories(dir.path() / "Sprites");
    // Stored under the name the scene uses for its red sprite, so Red, Bar, Ring, Turned and Pane
    // all show this pattern.
    std::ofstream(dir.path() / "Sprites/red.png", std::ios::binary) << *png;
    picture("white", {255, 255, 255, 255});
    picture("blue", {0, 0, 255, 255});
    open();
    Object* scene = load(kScene);
    ASSERT_TRUE(scene);
    Object* label = engine.stage().createObject("Label", scene);
    label->transform().isRect = true;
    // Anchors and pivot at the corner make the position the lower left one: the text's rect covers
    // x 180 to 300 and y 160 to 190, overlapping the top of Ring.
    label->transform().anchorMin = label->transform().anchorMax = label->transform().pivot = {0, 0};
    label->transform().anchoredPosition = {180, 160};
    label->transform().sizeDelta = {120, 30};
    auto* text = label->addComponent<Text>();
    text->fontSize = 20;
    frame();
    window->renderFrame();
    Object* red = scene->find("Red");
    Object* turned = scene->find("Turned");
    Object* glass = scene->find("Glass");
    auto* ring = scene->find("Ring")->getComponent<Image>();
    // Moves, turns, fades, refills and rewrites in one go. For i = 7, Red stands at (71.1, 41.7),
    // Turned at 185.9 degrees, Glass has alpha 0.7, Ring is filled to 0.8 and the text reads
    // "Frame 7". The fractions put edges between pixels, where a partial redraw would most easily
    // differ from a whole one.
    const auto changeAt = [&](int i) {
        red->transform().anchoredPosition = {20.0f + 7.3f * float(i), 20.0f + 3.1f * float(i)};
        turned->transform().localEulerAngles.z = 90.0f + 13.7f * float(i);
        glass->getComponent<Image>()->color.a = 0.1f * float(i % 10);
        ring->setFillAmount(0.1f * float(1 + i % 9));
        text->text = "Frame " + std::to_string(i);
    };
    // Six changed frames are drawn one after another, so that anything a partial redraw leaves
    // behind can pile up before the comparison.
    for (int i = 1; i <= 6; ++i) {
        changeAt(i);
        frame();
        window->renderFrame();
    }
    changeAt(7);
    frame();
    auto part = window->capture();
    ASSERT_TRUE(part) << part.error().message;
    // The limit is 40000 of the window's 80000 pixels. Areas that overlap are counted twice, which
    // only makes the check stricter.
    long long redrawn = 0;
    for (const auto& a : window->drawer().redrawn()) redrawn += (long long)a.w * a.h;
    EXPECT_LT(redrawn, 400 * 200 / 2) << "the frame is drawn again only where it changed";

    // Another size and back again: nothing of the window's picture is kept.
    window->setWindowSize(420, 200);
    // This capture makes the window draw at the other size; the engine is not stepped from here
    // on, so the later picture shows the same scene state as the partial one.
    ASSERT_TRUE(window->capture());
    window->setWindowSize(400, 200);
    auto whole = window->capture();
    ASSERT_TRUE(whole) << whole.error().message;
    // One area as wide as the window shows that the second picture really was drawn whole; without
    // this the comparison could set one partial redraw against another.
    ASSERT_EQ(window->drawer().redrawn().size(), 1u);
    EXPECT_EQ(window->drawer().redrawn().front().w, 400);
    int differing = 0;
    // Compared exactly, without the tolerance of near(): even a rounding difference at the edge of
    // a redrawn area counts.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x)
            if ((*part)->pixel(x, y) != (*whole)->pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0) << "pixels that differ from the frame drawn whole";
}

TEST_F(WindowBackendTest, PicturesDrawInsideTheLetterboxAndNotInTheBars) {
    picture("red", {255, 0, 0, 255});
    open(400, 200);
    ASSERT_TRUE(load(R"(<Object name="Scene"><Canvas/>
      <Object name="Red" anchor="0,0" pivot="0,0" pos="20,20" size="60,60"><Image sprite="Sprites/red"/></Object>
      <Object name="Wide" anchor="0,0" pivot="0,0" pos="0,150" size="400,20"><Image sprite="Sprites/red"/></Object>
    </Object>)"));
    engine.service<Screen>()->setOrientation(ScreenOrientation::Portrait);  // 100 x 200
    frame(2);
    auto shot = window->capture();
    ASSERT_TRUE(shot);
    // The 100 x 200 screen sits at x 150 to 250 of the window, so (50, 50) in the scene becomes
    // column 200, row 150 from the top.
    Vec2 red = window->letterbox().toWindow({50, 50});
    EXPECT_TRUE(near((*shot)->pixel(int(red.x), int(red.y)), {255, 0, 0, 255}));
    Vec2 wideInside = window->letterbox().toWindow({90, 160});
    EXPECT_TRUE(near((*shot)->pixel(int(wideInside.x), int(wideInside.y)), {255, 0, 0, 255}));
    // Row 40 is scene height 160, the middle of Wide, whose 400 units would reach column 300 if
    // drawing were not cut off at the screen's edge, column 250.
    EXPECT_TRUE(near((*shot)->pixel(300, 40), {0, 0, 0, 255})) << "the bar stays black";
}

TEST_F(WindowBackendTest, MissingPictureCardCarriesItsNameAndIsLoggedOnce) {
    open();
    LogCapture log;
    ASSERT_TRUE(load(R"(<Object name="Scene"><Canvas/>
      <Object name="Lost" anchor="0,0" pivot="0,0" pos="20,20" size="200,120">
        <Image sprite="Sprites/Animals/lion_happy"/>
      </Object></Object>)"));
    // Several frames are stepped, so that a message logged per frame would show up in the error
    // count below.
    frame(3);
    auto shot = window->capture();
    ASSERT_TRUE(shot);
    const Rgba8 card = rgba(DrawListRenderer::placeholderColor("Sprites/Animals/lion_happy"));
    int card_pixels = 0, letters = 0;
    // The card covers columns 20 to 220 and, since its y runs from 20 to 140, rows 60 to 180. The
    // loop stays 10 pixels inside it, which leaves 18000 pixels, of which more than 9000 must have
    // the card's colour.
    for (int y = 70; y < 170; ++y)  // inside the card, rows from the top
        for (int x = 30; x < 210; ++x) {
            Rgba8 p = (*shot)->pixel(x, y);
            // The card's colour is tested first and white gets a wide tolerance of 40, so that the
            // softened edges of letters still count as letters.
            if (near(p, card))
                ++card_pixels;
            else if (near(p, {255, 255, 255, 255}, 40))
                ++letters;
        }
    EXPECT_GT(card_pixels, 100 * 180 / 2) << "the card's colour fills it";
    EXPECT_GT(letters, 50) << "the name is written on it in white";
    EXPECT_EQ(log.errorCount(), 1) << log.text();
    EXPECT_EQ(DrawListRenderer::placeholderLabel("Sprites/Animals/lion_happy"), "lion_happy");
    EXPECT_NE(DrawListRenderer::placeholderColor("lion"),
              DrawListRenderer::placeholderColor("cat"));
}

TEST_F(WindowBackendTest, LayoutMeasuresTextWithTheFontsThatDrawIt) {
    open();
    Text narrow, wide;
    narrow.fontSize = wide.fontSize = 20;
    // Both strings have six letters and the same font size, so only the widths of the glyphs
    // themselves can set them apart.
    narrow.text = "iiiiii";
    wide.text = "WWWWWW";
    const float n = TextMeasure::measure(engine, narrow, TextMeasure::kNoWrap).x;
    const float w = TextMeasure::measure(engine, wide, TextMeasure::kNoWrap).x;
    EXPECT_GT(n, 0);
    EXPECT_GT(w, 2 * n) << "the plain estimate gives both the same width";
}

TEST_F(WindowBackendTest, TextIsDrawnInItsColourWhereItsAlignmentPutsIt) {
    open();
    ASSERT_TRUE(load(R"(<Object name="Scene"><Canvas/>
      <Object name="Label" anchor="0,0" pivot="0,0" pos="0,0" size="400,100">
        <Text text="Hello" fontSize="30" alignment="MiddleRight" color="#FFFFFF"/>
      </Object></Object>)"));
    frame();
    auto shot = window->capture();
    ASSERT_TRUE(shot);
    // The bounds start inside out. If nothing is drawn, left stays 400 and would pass its check,
    // but right stays 0 and fails.
    int left = 400, right = 0, top = 200, bottom = 0, white = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) {
            Rgba8 p = (*shot)->pixel(x, y);
            if (near(p, rgba(kBackground), 10)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            white += near(p, {255, 255, 255, 255});
        }
    EXPECT_GT(white, 20) << "the letters are in the text's colour";
    EXPECT_GT(left, 300) << "right-aligned: nothing in the left part";
    EXPECT_GE(right, 385);
    EXPECT_GE(top, 100) << "the text's rect is the lower half of the window";
    // The rect's y of 0 to 100 is rows 100 to 200, so its middle is row 150.
    EXPECT_LT(std::abs((top + bottom) / 2 - 150), 10) << "and it sits in the middle of it";
}

TEST_F(WindowBackendTest, ClickAtAButtonsCentreInWindowCoordinatesReachesItThroughTheLetterbox) {
    open(400, 200);
    Object* scene = load(R"(<Object name="Scene"><Canvas/>
      <CanvasScaler referenceResolution="320,640" matchWidthOrHeight="1"/>
      <Object name="Btn" anchor="0.5,0.25" size="160,120"><Image/><Button/></Object>
    </Object>)");
    ASSERT_TRUE(scene);
    EventSystem::ensure(engine);
    // The toy phone's portrait lock in a landscape window: a 100 x 200 screen between bars.
    engine.service<Screen>()->setOrientation(ScreenOrientation::Portrait);
    frame();
    ASSERT_TRUE(window->letterbox().hasBars());
    ASSERT_EQ(window->letterbox().x(), 150);
    Object* btn = scene->find("Btn");
    int clicks = 0;
    btn->getComponent<Button>()->onClick.join([&] { ++clicks; });
    const Vec2 centre = screenRect(btn).center();
    const Vec2 at = window->letterbox().toWindow(centre);

    window->pushMouseMove(at);
    frame();
    EXPECT_NEAR(Input::of(engine)->mousePosition().x, centre.x, 1);
    EXPECT_NEAR(Input::of(engine)->mousePosition().y, centre.y, 1);
    // Press and release go into separate frames, so the event system sees the button held before
    // it is let go.
    window->pushMouseButton(at, 0, true);
    frame();
    window->pushMouseButton(at, 0, false);
    frame(2);
    EXPECT_EQ(clicks, 1);

    // The same spot counted from the window's corner lies in the bar: nothing is clicked.
    const Vec2 bar{centre.x, 200 - centre.y};
    window->pushMouseButton(bar, 0, true);
    frame();
    window->pushMouseButton(bar, 0, false);
    frame(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowBackendTest, KeysTextAndFingersReachInput) {
    open(400, 200);
    Input& in = *Input::of(engine);
    window->pushKey("AC Back", true);  // the phone's back key
    window->pushText("नमस्ते");
    // Pushed events reach Input with the next frame, and down and up are read right after the
    // frame that brought them.
    frame();
    EXPECT_TRUE(in.getKeyDown(KeyCode::Escape));
    EXPECT_EQ(in.inputString(), "नमस्ते");
    window->pushKey("AC Back", false);
    frame();
    EXPECT_TRUE(in.getKeyUp(KeyCode::Escape));

    // The pushed position counts from the top, so 50 down in a window 200 high is read back as
    // 150.
    window->pushFinger(7, TouchPhase::Began, {100, 50});
    frame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).fingerId, 0) << "fingers are numbered from 0 as they land";
    EXPECT_NEAR(in.getTouch(0).position.x, 100, 1);
    EXPECT_NEAR(in.getTouch(0).position.y, 150, 1) << "y counts up from the bottom";
    window->pushFinger(7, TouchPhase::Ended, {100, 50});
    frame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays in the list for the one frame that reports its end, so that scripts can
    // see it, and is gone in the next.
    frame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(WindowBackendTest, ScreenSizeFollowsTheWindowAndTheOrientationShown) {
    open(400, 200);
    Screen& screen = *engine.service<Screen>();
    EXPECT_EQ(screen.width(), 400);
    EXPECT_EQ(screen.height(), 200);
    EXPECT_FALSE(window->letterbox().hasBars());

    screen.setOrientation(ScreenOrientation::Portrait);
    // The new size shows after a frame. The upright screen keeps the window's height of 200 and
    // takes the window's 2:1 shape turned round, hence a width of 100.
    frame();
    EXPECT_EQ(screen.width(), 100);
    EXPECT_EQ(screen.height(), 200);

    window->setWindowSize(300, 600);  // the window turned upright: portrait fills it
    frame();
    EXPECT_EQ(screen.width(), 300);
    EXPECT_EQ(screen.height(), 600);
    EXPECT_FALSE(window->letterbox().hasBars());
}

TEST_F(WindowBackendTest, TheDisplayStaysAwakeOnlyWhileNeverSleepIsAskedFor) {
    open();
    Screen& screen = *engine.service<Screen>();
    EXPECT_TRUE(window->screenSaverAllowed()) << "the system's own setting at first";
    // NeverSleep comes up twice, so the setting is left once for the system's own and once for a
    // plain number of seconds; both must allow the screen saver again.
    for (int timeout : {Screen::NeverSleep, Screen::SystemSetting, Screen::NeverSleep, 30}) {
        SCOPED_TRACE(timeout);
        screen.setSleepTimeout(timeout);
        frame();
        EXPECT_EQ(window->screenSaverAllowed(), timeout != Screen::NeverSleep);
    }
}

TEST_F(WindowBackendTest, ScreenshotIsAPngOfTheWholeWindow) {
    picture("red", {255, 0, 0, 255});
    open(320, 180);
    ASSERT_TRUE(load(R"(<Object name="Scene"><Canvas/>
      <Object name="Red" anchor="0.5,0.5" size="40,40"><Image sprite="Sprites/red"/></Object>
    </Object>)"));
    frame();
    auto png = window->screenshotPng();
    ASSERT_TRUE(png) << png.error().message;
    auto decoded = decodePng(*png, "shot");
    ASSERT_TRUE(decoded);
    EXPECT_EQ((*decoded)->width(), 320);
    EXPECT_EQ((*decoded)->height(), 180);
    // Red covers x 140 to 180 and y 70 to 110, so its centre (160, 90) is the same point from the
    // top or the bottom, and (10, 10) lies well outside it.
    EXPECT_TRUE(near((*decoded)->pixel(160, 90), {255, 0, 0, 255}));
    EXPECT_TRUE(near((*decoded)->pixel(10, 10), rgba(kBackground)));
}

TEST_F(WindowBackendTest, WithoutADisplayOpeningFailsInOneLine) {
    // With a display at hand the window could open, and there would be no failure to look at.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "this machine has a display";
    ScopedEnv noDriver("SDL_VIDEODRIVER", nullptr);
    auto& measure = *engine.services().set(std::make_shared<TextMeasure>());
    bool asked = false;
    // Only the call matters here, so the size returned is empty. It is installed before the window
    // is tried, which lets the last check tell whether opening replaced it.
    measure.set([&](const Text&, float) {
        asked = true;
        return Vec2{};
    });
    WindowBackend::Options o;
    o.audio = false;
    auto w = WindowBackend::open(engine, o);
    ASSERT_FALSE(w);
    // rfind from position 0 can match only at the start, so the message must begin with these
    // words.
    EXPECT_EQ(w.error().message.rfind("no display", 0), 0u) << w.error().message;
    EXPECT_EQ(w.error().message.find('\n'), std::string::npos);
    Text t;
    t.text = "kept";
    measure.measure(t, TextMeasure::kNoWrap);
    EXPECT_TRUE(asked) << "a failed window leaves the app's own text measure alone";
}

TEST_F(WindowBackendTest, AWindowDrawnInMemoryLeavesSoundOnTheSimulatedClock) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");  // a device that would take the sound
    WindowBackend::Options o;
    o.offscreen = true;
    auto w = WindowBackend::open(engine, o);
    ASSERT_TRUE(w) << w.error().message;
    // The device could be opened, so the missing sound comes from the offscreen option alone.
    EXPECT_FALSE((*w)->hasSound());
    EXPECT_FALSE(engine.service<Mixer>()) << "audio sources make the clock-driven mixer";
}

}  // namespace

#endif
