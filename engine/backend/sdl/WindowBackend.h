#pragma once

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/input/Input.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Cursor;
union SDL_Event;

namespace engine {

class AudioOutput;
class DrawListRenderer;
class Engine;
class FontLibrary;
class Screen;
class Texture;

// The engine in a window through SDL2: it sets the screen service's size from the window, draws
// the draw list, feeds mouse, touch and keyboard into Input (in screen pixels, origin
// bottom-left, through the letterbox), plays the mixer through the sound card and follows the
// screen service's cursor. No other code sees SDL.
//
// Open it before the first stage loads, so that layout measures with the real fonts and audio
// sources play through the card.
class WindowBackend {
  public:
    struct Options {
        std::string title = "kidsapp";
        int width = 1280;  // landscape, the size of a small laptop screen's window
        int height = 720;
        bool resizable = true;
        // Draws into memory (SDL's offscreen driver, software renderer): no display is needed.
        bool offscreen = false;
        // Sound through the card; never for a window drawn in memory, whose runs are simulated.
        bool audio = true;
        Color background = Color::black();
    };

    // Fails with one line of text when there is no display (SDL would otherwise fall back to
    // drawing into memory), no window or no renderer.
    static Result<std::unique_ptr<WindowBackend>> open(Engine& engine, Options options);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Frames on the real clock at the target frame rate until the app quits, the window is
    // closed or the engine's real time reaches `untilSeconds`; returns the exit code (0 when the
    // app did not quit).
    int run(double untilSeconds = std::numeric_limits<double>::infinity());
    // One frame after `seconds`: window events into Input, the screen's size, engine.step,
    // sound and cursor.
    void step(double seconds);
    // Draws the current frame and shows it.
    void renderFrame();
    // Draws the current frame and reads it back: window pixels, rows from the top.
    Result<std::shared_ptr<Texture>> capture();
    Result<std::string> screenshotPng();

    // Whether the window is drawn into memory only (nobody sees it; runs can be simulated).
    bool offscreen() const { return offscreen_; }
    bool hasSound() const { return audio_ != nullptr; }
    const Letterbox& letterbox() const { return letterbox_; }
    const DrawListRenderer& drawer() const { return *drawer_; }
    // Whether the display may dim and sleep: not while the screen service asks for NeverSleep;
    // any other time-out leaves it to the system's own setting.
    bool screenSaverAllowed() const;
    // The window's size in SDL's points, and its drawable size in pixels.
    Vec2 windowSize() const;
    Vec2 pixelSize() const;
    void setWindowSize(int width, int height);

    // Synthetic window events, put through SDL's own queue and handled at the next step like
    // real ones. Points are window points (y down); buttons 0 left, 1 right, 2 middle; keys by
    // SDL's names ("Escape", "AC Back", "Return", "A").
    void pushMouseMove(Vec2 windowPoint);
    void pushMouseButton(Vec2 windowPoint, int button, bool down);
    void pushFinger(int fingerId, TouchPhase phase, Vec2 windowPoint);
    void pushKey(std::string_view sdlKeyName, bool down);
    void pushText(std::string_view utf8);

  private:
    WindowBackend(Engine& engine, Options options);

    Status create();
    void installServices();
    Screen& screen();
    void pumpEvents();
    void handle(const SDL_Event& e);
    void syncScreen();
    void syncCursor();
    void syncSleep();
    void draw();
    Vec2 toScreen(float windowX, float windowY) const;  // window points
    int fingerSlot(long long sdlFinger, bool release);
    int frameRate();

    Engine& engine_;
    Options options_;
    Input& input_;
    bool videoStarted_ = false;
    bool measureInstalled_ = false;
    bool offscreen_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<DrawListRenderer> drawer_;
    std::array<int, 6> drawnArea_{};  // the window's pixel size and the screen's place in it
    std::unique_ptr<AudioOutput> audio_;
    Letterbox letterbox_;
    bool windowPortrait_ = false;
    bool minimized_ = false;
    std::map<long long, int> fingers_;  // SDL finger id → the engine's finger id
    SDL_Cursor* cursor_ = nullptr;
    std::string cursorShown_;  // sprite and hotspot of cursor_
    std::string cursorFailed_;
    std::optional<bool> neverSleepApplied_;
};

}  // namespace engine
