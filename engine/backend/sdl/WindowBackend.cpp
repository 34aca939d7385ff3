/*
 * Runs an engine inside an SDL2 window. open() builds the object and create() brings up video,
 * window, renderer, fonts, sound and services in that order. Each step() then drains SDL's event
 * queue into Input, sizes the screen service, steps the engine and applies its cursor and sleep
 * wishes, while draw() renders the draw list into the letterboxed area. Input mapping and drawing
 * share the letterbox that syncScreen() computed last, so a point and a picture agree within a
 * frame. The push functions go through the same queue, so synthetic input takes the path of real
 * events.
 */
#include "engine/backend/sdl/WindowBackend.h"

#include <SDL.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/backend/sdl/AudioOutput.h"
#include "engine/backend/sdl/DrawListRenderer.h"
#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/SdlKeyMap.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/Texture.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasure.h"

namespace engine {

namespace {

// SDL's messages become one line of ours.
std::string oneLine(std::string text) {
    // Replaced one for one, so the length stays the same and "\r\n" becomes two spaces.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// SDL keeps just the latest message, so call this right after the failing call, before other SDL
// calls can overwrite it.
std::string sdlError() {
    return oneLine(SDL_GetError());
}

// Used both on the driver asked for in the environment and on the one SDL really started; null (no
// driver) counts as false.
bool drawsIntoMemory(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// SDL's mouse buttons (1 left, 2 middle, 3 right) as the platform numbers them.
int buttonFromSdl(int b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        // Extra buttons, such as the side ones, have no number here; handle() drops the event on
        // -1.
        default:
            return -1;
    }
}

// The inverse of buttonFromSdl() for 0, 1 and 2; other numbers become the left button.
Uint8 buttonToSdl(int b) {
    return b == 1 ? SDL_BUTTON_RIGHT : b == 2 ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT;
}

}  // namespace

// The constructor is private, hence the plain new. When create() fails half way, the destructor
// runs on the partly built object and releases what had been started.
Result<std::unique_ptr<WindowBackend>> WindowBackend::open(Engine& engine, Options options) {
    std::unique_ptr<WindowBackend> w(new WindowBackend(engine, std::move(options)));
    if (Status s = w->create(); !s) return s.error();
    return w;
}

// No SDL call happens here; all that can fail is in create(), which can return an error.
WindowBackend::WindowBackend(Engine& engine, Options options)
    : engine_(engine), options_(std::move(options)), input_(Input::install(engine)) {}

Status WindowBackend::create() {
    // The mouse does not also report touches; touches do report mouse events, which are skipped.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // With this the phone's back button arrives as an ordinary AC Back key event, which handle()
    // passes on as a key.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool askedForMemory = options_.offscreen || drawsIntoMemory(asked);
    // With no display named at all there is nothing to probe; probing would only make the
    // system libraries print their own complaints before our one line.
    const auto named = [](const char* var) {
        // A variable that is set but empty counts as not set.
        const char* v = std::getenv(var);
        return v && *v;
    };
    // A driver named in SDL_VIDEODRIVER skips this check, so SDL tries that driver and its own
    // error is reported.
    if (!askedForMemory && !(asked && *asked) && !named("DISPLAY") && !named("WAYLAND_DISPLAY"))
        return Error{"no display (no X11 or Wayland display found)"};
    // Override priority is needed to win over SDL_VIDEODRIVER in the environment. The hint is
    // dropped again straight after the start, whether that worked or not, so a window opened later
    // in this process chooses its driver afresh.
    if (options_.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (options_.offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) return Error{"no display (" + sdlError() + ")"};
    // Set only once the start has succeeded, since SDL counts starts and the destructor must give
    // back exactly one.
    videoStarted_ = true;
    // Taken from the driver that runs, not from the options, so SDL_VIDEODRIVER=dummy also makes
    // the window an offscreen one.
    offscreen_ = drawsIntoMemory(SDL_GetCurrentVideoDriver());
    // Without X11 or Wayland SDL quietly draws into memory; a person would see nothing.
    if (offscreen_ && !askedForMemory) return Error{"no display (no X11 or Wayland display found)"};
    // In memory the software renderer's surface is the picture; without this SDL would also
    // copy it through an OpenGL emulation each frame, for nobody to see.
    if (offscreen_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    // High DPI lets the drawable have more pixels than the window has points; toScreen() makes up
    // for the difference.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options_.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options_.width), std::max(1, options_.height), flags);
    if (!window_) return Error{"no window (" + sdlError() + ")"};
    // An offscreen window goes straight to the software renderer; a visible one falls back to it
    // when no accelerated renderer can be made.
    if (!offscreen_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return Error{"no renderer (" + sdlError() + ")"};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    // The drawer is handed the renderer and the fonts, so both must exist before it and be freed
    // after it.
    auto fonts = FontLibrary::create(engine_);
    if (!fonts) return fonts.error();
    fonts_ = std::move(*fonts);
    drawer_ = std::make_unique<DrawListRenderer>(engine_, renderer_, *fonts_);

    // A window drawn in memory runs on the simulated clock; its sounds stay on that clock.
    if (options_.audio && !offscreen_) {
        // Missing sound is no reason to fail: audio_ stays null, hasSound() tells so, and the
        // window opens all the same.
        auto audio = AudioOutput::open(engine_);
        if (audio)
            audio_ = std::move(*audio);
        else
            Log::info(audio.error().message + "; continuing without sound");
    }
    // Typed characters then come as SDL_TEXTINPUT events, next to the key events for the same
    // presses.
    SDL_StartTextInput();
    // Comes last because it needs the fonts for measuring and the renderer for the pixel size.
    installServices();
    return {};
}

// Also runs after a create() that stopped early, so each handle is tested before it is released.
// The order is the reverse of creation: drawer and fonts go before the renderer they may draw
// with, the renderer before its window, and SDL's video last.
WindowBackend::~WindowBackend() {
    // The fonts go with the window; layout falls back to the estimate.
    if (measureInstalled_)
        if (auto* m = engine_.service<TextMeasure>()) m->set(nullptr);
    audio_.reset();
    drawer_.reset();
    fonts_.reset();
    if (cursor_) SDL_FreeCursor(cursor_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Looked up at each call instead of being kept, so a Screen that is replaced among the services is
// picked up; one is added when there is none.
Screen& WindowBackend::screen() {
    if (Screen* s = engine_.service<Screen>()) return *s;
    return *engine_.services().set(std::make_shared<Screen>());
}

// Reuses the TextMeasure and Screen services that exist and adds those that don't, then brings the
// screen up to date so that layout has a size before the first step.
void WindowBackend::installServices() {
    TextMeasure* measure = engine_.service<TextMeasure>();
    if (!measure) measure = engine_.services().set(std::make_shared<TextMeasure>());
    // Layout sizes come from the fonts that draw them. Text sizes are canvas units; measured at
    // that size in pixels, the result is in canvas units too.
    measure->set([fonts = fonts_.get()](const Text& t, float maxWidth) {
        TextStyle s;
        s.fontPath = t.fontPath;
        s.pixelSize = t.fontSize;
        s.lineSpacing = t.lineSpacing;
        // An infinite width means no limit, so the style's default wrapWidth is left alone then,
        // as it is for text that doesn't wrap. A width of zero or less is raised to 1.
        if (t.horizontalOverflow == Text::HorizontalOverflow::Wrap && std::isfinite(maxWidth))
            s.wrapWidth = std::max(maxWidth, 1.0f);
        return fonts->measure(t.text, s);
    });
    // The measuring function holds a bare pointer to the fonts; this flag tells the destructor to
    // remove it before they are freed.
    measureInstalled_ = true;
    SDL_DisplayMode mode;
    // SDL reports a rate of 0 when it doesn't know it; the screen then keeps the rate it had.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        screen().setRefreshRate(mode.refresh_rate);
    // Told to the screen directly, because syncScreen() reports a change only and would stay
    // silent for a window that starts out landscape. A 1280x720 window gives LandscapeLeft, and so
    // does a square one.
    windowPortrait_ = pixelSize().y > pixelSize().x;
    screen().setDeviceOrientation(windowPortrait_ ? ScreenOrientation::Portrait
                                                  : ScreenOrientation::LandscapeLeft);
    syncScreen();
    syncSleep();
}

// In points, the unit of SDL's mouse events. On a display of double density a window of 1280x720
// points has a pixelSize() of 2560x1440.
Vec2 WindowBackend::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

Vec2 WindowBackend::pixelSize() const {
    // Starts at 0, so a failing query gives an empty size instead of random numbers.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

// Sizes below 1 are raised to 1. The screen service learns of the new size at the next
// syncScreen().
void WindowBackend::setWindowSize(int width, int height) {
    SDL_SetWindowSize(window_, std::max(1, width), std::max(1, height));
}

void WindowBackend::syncScreen() {
    const Vec2 px = pixelSize();
    Screen& s = screen();
    const bool portrait = px.y > px.x;
    // The orientation is reported only when the window turns between portrait and landscape, so
    // one set on the screen service by other code isn't overwritten every frame.
    if (portrait != windowPortrait_) {
        windowPortrait_ = portrait;
        s.setDeviceOrientation(portrait ? ScreenOrientation::Portrait
                                        : ScreenOrientation::LandscapeLeft);
    }
    // Must follow the orientation report above, since the current orientation it reads may depend
    // on it. From here on input and drawing use the new letterbox.
    letterbox_ = Letterbox(int(px.x), int(px.y), s.currentOrientation());
    s.setSize(letterbox_.width(), letterbox_.height());
    s.setWindowOffset({float(letterbox_.x()), float(letterbox_.y())});
}

// Window points are scaled to pixels first, then taken through the letterbox. With 1280 points
// over 2560 pixels kx is 2, so x = 100 becomes pixel 200. An empty window scales by 1, which
// avoids dividing by zero.
Vec2 WindowBackend::toScreen(float x, float y) const {
    const Vec2 points = windowSize(), pixels = pixelSize();
    const float kx = points.x > 0 ? pixels.x / points.x : 1;
    const float ky = points.y > 0 ? pixels.y / points.y : 1;
    return letterbox_.toScreen({x * kx, y * ky});
}

// SDL's finger ids can be any number, so each finger gets a small id that it keeps until it is
// lifted. A finger seen first through a motion event gets one as well.
int WindowBackend::fingerSlot(long long sdlFinger, bool release) {
    auto it = fingers_.find(sdlFinger);
    int id;
    if (it != fingers_.end()) {
        id = it->second;
    } else {
        // The smallest id no finger holds, as the platform numbers fingers.
        id = 0;
        // Tries 0, 1, 2 and so on against the ids in use. With 0 and 2 held, 0 is taken and 1 is
        // free, so the new finger becomes 1.
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (const auto& [k, v] : fingers_) taken = taken || v == id;
            if (!taken) break;
        }
        fingers_[sdlFinger] = id;
    }
    // Erased after the id has been read, so the lift is still reported under the finger's own id,
    // which then is free for the next finger.
    if (release) fingers_.erase(sdlFinger);
    return id;
}

void WindowBackend::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // This only asks the engine to quit; step() and run() check for the request and stop.
            engine_.quit(0);
            break;
        case SDL_WINDOWEVENT:
            // Shown again, exposed or resized, the window's picture may not be the last frame.
            drawer_->invalidate();
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    engine_.quit(0);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine_.notifyFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine_.notifyFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    engine_.notifyPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // SDL also sends this when a maximized window returns to its normal size, so
                    // the engine is resumed only if minimizing had paused it.
                    if (minimized_) engine_.notifyPause(false);
                    minimized_ = false;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger reports it
            input_.mouseMove(toScreen(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = buttonFromSdl(e.button.button);
            if (b < 0) break;
            // The pointer is moved first, so the press lands where the event says even if no
            // motion event came before it.
            input_.mouseMove(toScreen(float(e.button.x), float(e.button.y)));
            input_.mouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With "natural" scrolling SDL hands over reversed amounts; the sign turns them back,
            // so up is the same on every system. The precise values keep fractions of a notch.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input_.mouseScroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vec2 px = pixelSize();
            // Fingers come as fractions of the window, so they are scaled by pixels directly,
            // without toScreen(): 0.5 of 2560 pixels is 1280.
            const Vec2 at = letterbox_.toScreen({e.tfinger.x * px.x, e.tfinger.y * px.y});
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            input_.touch(fingerSlot(e.tfinger.fingerId, phase == TouchPhase::Ended), phase, at);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;  // a held key is one press
            // A code of 0 means the app has no such key, and the event is ignored.
            if (int code = keyCodeFromSdl(e.key.keysym.sym)) {
                if (e.type == SDL_KEYDOWN)
                    input_.pressKey(code);
                else
                    input_.releaseKey(code);
            }
            break;
        }
        case SDL_TEXTINPUT:
            input_.typeText(e.text.text);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine_.notifyPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine_.notifyPause(false);
            break;
        default:
            break;
    }
}

void WindowBackend::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void WindowBackend::syncCursor() {
    if (offscreen_) return;
    const Screen& s = screen();
    // Sprite and hotspot make up one string, such as "hand.png@4,2", so a change of the hotspot
    // alone also counts as another cursor. Fractions of the hotspot are cut off.
    const std::string wanted = s.cursorSprite().empty()
                                   ? std::string()
                                   : s.cursorSprite() + '@' +
                                         std::to_string(int(s.cursorHotspot().x)) + ',' +
                                         std::to_string(int(s.cursorHotspot().y));
    if (wanted == cursorShown_ || wanted == cursorFailed_) return;
    SDL_Cursor* next = nullptr;
    if (!wanted.empty()) {
        std::string why;
        auto* res = engine_.service<Resources>();
        const std::string& path = s.cursorSprite();
        std::shared_ptr<Texture> picture;
        if (!res) {
            why = "no resources";
        } else {
            picture = res->cached<Texture>(path, [&]() -> std::shared_ptr<Texture> {
                auto bytes = res->bytes(path);
                if (!bytes) return nullptr;
                auto decoded = decodeImage(**bytes, path);
                return decoded ? *decoded : nullptr;
            });
            if (!picture) why = "not loaded";
        }
        if (picture) {
            // The surface borrows the picture's pixels without copying them, 4 bytes a pixel and
            // no padding between rows, so the picture must outlive it. The cursor made from it
            // keeps its own copy, which is why the surface can be freed at once.
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<std::uint8_t*>(picture->pixels().data()), picture->width(),
                picture->height(), 32, picture->width() * 4, SDL_PIXELFORMAT_RGBA32);
            if (surface) {
                next = SDL_CreateColorCursor(surface, int(s.cursorHotspot().x),
                                             int(s.cursorHotspot().y));
                SDL_FreeSurface(surface);
            }
            if (!next) why = sdlError();
        }
        if (!next) {
            Log::error("cursor \"" + path + "\": " + why + "; the system arrow stays");
            cursorFailed_ = wanted;
        }
    }
    // The new cursor is set before the old one is freed, because SDL shows the default arrow when
    // the cursor in use is freed.
    SDL_SetCursor(next ? next : SDL_GetDefaultCursor());
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = next;
    cursorShown_ = next ? wanted : std::string();
}

void WindowBackend::syncSleep() {
    // SDL keeps the display awake from its start; it may sleep unless the app asks otherwise.
    const bool neverSleep = screen().sleepTimeout() == Screen::NeverSleep;
    // Before the first call the optional is empty and equals neither value, so the first call goes
    // through to SDL; later ones do so only on a change.
    if (neverSleepApplied_ == neverSleep) return;
    if (neverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
    neverSleepApplied_ = neverSleep;
}

// Asks SDL itself instead of neverSleepApplied_, so it shows what really is in force.
bool WindowBackend::screenSaverAllowed() const {
    return SDL_IsScreenSaverEnabled() == SDL_TRUE;
}

// The screen's own target wins if it is positive: 30 there gives 30, while 0 or -1 leaves it to
// the engine's target.
int WindowBackend::frameRate() {
    const int asked = screen().targetFrameRate();
    return asked > 0 ? asked : engine_.targetFrameRate();
}

// Events and the screen's size come before the engine's step, so the app sees this frame's input
// and layout; cursor and sleep come after it, since the app may have just changed them. After a
// quit request the engine is not stepped again.
void WindowBackend::step(double seconds) {
    pumpEvents();
    if (engine_.quitRequested()) return;
    syncScreen();
    engine_.step(seconds);
    syncCursor();
    syncSleep();
}

void WindowBackend::draw() {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const Vec2 px = pixelSize();
    // These six numbers say where the last frame lies in the window; a change in even one makes
    // the drawer start afresh.
    const std::array<int, 6> area{int(px.x),      int(px.y),          letterbox_.x(),
                                  letterbox_.y(), letterbox_.width(), letterbox_.height()};
    // A new size or place leaves nothing of the last frame to keep.
    if (area != drawnArea_) drawer_->invalidate();
    drawnArea_ = area;
    // The clear wipes the whole window, not just the bars, so it is done only when the drawer is
    // about to draw everything; otherwise the parts kept from the last frame would be lost.
    if (letterbox_.hasBars() && drawer_->drawsWhole()) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    const SDL_Rect screenArea{letterbox_.x(), letterbox_.y(), letterbox_.width(),
                              letterbox_.height()};
    // Drawing is clipped to the screen, so what lies beyond it never shows in the bars.
    SDL_RenderSetViewport(renderer_, &screenArea);
    drawer_->draw(buildDrawList(engine_), letterbox_.width(), letterbox_.height(),
                  options_.background);
    drawer_->endFrame();
    // Back to the full window, so that capture(), which reads next, covers the bars too.
    SDL_RenderSetViewport(renderer_, nullptr);
}

void WindowBackend::renderFrame() {
    draw();
    SDL_RenderPresent(renderer_);
}

Result<std::shared_ptr<Texture>> WindowBackend::capture() {
    // Drawn anew and read before any present, because SDL leaves the back buffer's content
    // undefined after SDL_RenderPresent.
    draw();
    const Vec2 px = pixelSize();
    auto shot = std::make_shared<Texture>("screenshot", int(px.x), int(px.y));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels().data(),
                             shot->width() * 4) != 0)
        return Error{"screenshot: " + sdlError()};
    // The window has no transparency; a format without alpha can read back as 0.
    for (size_t i = 3; i < shot->pixels().size(); i += 4) shot->pixels()[i] = 255;
    return shot;
}

Result<std::string> WindowBackend::screenshotPng() {
    auto shot = capture();
    if (!shot) return shot.error();
    return encodePng(**shot);
}

// Paces frames against the steady clock. The 1e-9 absorbs rounding in the summed time, so a run
// that ends a hair below untilSeconds does not get one more frame.
int WindowBackend::run(double untilSeconds) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    auto next = last;
    // Nothing has been measured before the first frame, so it gets the nominal length, 1/60 s at
    // 60 frames a second.
    double seconds = 1.0 / frameRate();
    while (!engine_.quitRequested() &&
           engine_.clock().realtimeSinceStartup() + 1e-9 < untilSeconds) {
        step(seconds);
        // A quit during the step ends the run without drawing that frame.
        if (engine_.quitRequested()) break;
        renderFrame();
        // Worked out every frame, so a new target frame rate takes effect at once.
        const auto period = std::chrono::duration_cast<clock::duration>(
            std::chrono::duration<double>(1.0 / frameRate()));
        // The deadline moves by whole periods instead of counting from now, so small oversleeps
        // don't add up: at 60 a second, a frame with 5 ms of work sleeps about 11.7 ms.
        next += period;
        auto now = clock::now();
        // A late frame is not made up with a burst of quick ones.
        if (next < now) next = now;
        std::this_thread::sleep_until(next);
        now = clock::now();
        // The real time between two wake-ups, work and sleep together, is what the next step
        // advances by.
        seconds = std::chrono::duration<double>(now - last).count();
        last = now;
    }
    // Stays 0 when the time ran out with no quit request.
    return engine_.quitRequested().value_or(0);
}

namespace {

// Zeroing matters to handle(): "which" is then not the touch mouse's id and "repeat" is 0, so
// pushed events aren't skipped.
SDL_Event baseEvent(Uint32 type) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    return e;
}

}  // namespace

// SDL's mouse events carry whole points, so 10.6 is sent as 11.
void WindowBackend::pushMouseMove(Vec2 p) {
    SDL_Event e = baseEvent(SDL_MOUSEMOTION);
    e.motion.windowID = SDL_GetWindowID(window_);
    e.motion.x = int(std::lround(p.x));
    e.motion.y = int(std::lround(p.y));
    SDL_PushEvent(&e);
}

void WindowBackend::pushMouseButton(Vec2 p, int button, bool down) {
    SDL_Event e = baseEvent(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
    e.button.windowID = SDL_GetWindowID(window_);
    e.button.button = buttonToSdl(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = int(std::lround(p.x));
    e.button.y = int(std::lround(p.y));
    SDL_PushEvent(&e);
}

// Phases other than Began and Moved lift the finger. The point is sent as a fraction of the
// window, as real touches are: 320 of 1280 points is 0.25. The id still passes through
// fingerSlot(), so the engine may see another number.
void WindowBackend::pushFinger(int fingerId, TouchPhase phase, Vec2 p) {
    const Uint32 type = phase == TouchPhase::Began   ? SDL_FINGERDOWN
                        : phase == TouchPhase::Moved ? SDL_FINGERMOTION
                                                     : SDL_FINGERUP;
    SDL_Event e = baseEvent(type);
    const Vec2 size = windowSize();
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = size.x > 0 ? p.x / size.x : 0;
    e.tfinger.y = size.y > 0 ? p.y / size.y : 0;
    e.tfinger.pressure = phase == TouchPhase::Ended ? 0 : 1;
    e.tfinger.windowID = SDL_GetWindowID(window_);
    SDL_PushEvent(&e);
}

void WindowBackend::pushKey(std::string_view name, bool down) {
    SDL_Event e = baseEvent(down ? SDL_KEYDOWN : SDL_KEYUP);
    e.key.windowID = SDL_GetWindowID(window_);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // SDL needs a null-terminated name, which a string_view doesn't promise, hence the copy.
    e.key.keysym.sym = SDL_GetKeyFromName(std::string(name).c_str());
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    SDL_PushEvent(&e);
}

// What lies beyond the cut is not pushed. For 20 letters of two bytes each, n starts at 31, inside
// the 16th letter, and steps back to 30, so 15 letters are sent.
void WindowBackend::pushText(std::string_view utf8) {
    SDL_Event e = baseEvent(SDL_TEXTINPUT);
    e.text.windowID = SDL_GetWindowID(window_);
    // SDL carries at most 31 bytes an event; longer text is cut at a letter's start.
    size_t n = std::min(utf8.size(), sizeof(e.text.text) - 1);
    while (n > 0 && n < utf8.size() && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
    // The terminating zero is already there, because baseEvent() cleared the event and n is at
    // most 31.
    std::memcpy(e.text.text, utf8.data(), n);
    SDL_PushEvent(&e);
}

}  // namespace engine
