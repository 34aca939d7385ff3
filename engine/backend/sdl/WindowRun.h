#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/WindowBackend.h"

namespace engine {

class Engine;

// How the app's executable runs with a window.
struct WindowRunOptions {
    bool headless = false;
    std::optional<std::filesystem::path> screenshot;  // write the frame at `screenshotAt`
    double screenshotAt = 0;                          // seconds from the start
    std::optional<double> seconds;                    // run this long, then exit 0
    WindowBackend::Options window;
    // Added to the one line that says the run goes on headless (what to do next, say).
    std::string headlessNote;
};

// Opens the window for a run, before the first stage loads. Returns none for a headless run,
// and none with one line in the log when there is no display, so the app runs headless. A
// screenshot needs no display: without one (or with --headless) the frame is drawn in memory.
std::unique_ptr<WindowBackend> openWindowFor(Engine& engine, const WindowRunOptions& options);

// Runs the window: until the app quits or the window closes; with `seconds`, that long; with a
// screenshot, until `screenshotAt`, then the PNG is written and the run ends (0, or 1 when the
// file cannot be written). A window drawn in memory runs on the simulated clock in fixed frames,
// so its screenshots are the same on every run; a visible one runs on the real clock.
int runWindow(WindowBackend& window, Engine& engine, const WindowRunOptions& options);

}  // namespace engine
