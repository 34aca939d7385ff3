/*
 * Settles how a run gets its window and how it ends. openWindowFor() chooses between a visible
 * window, one drawn in memory and none; runWindow() drives that window to its end time, writes the
 * screenshot if one is asked for and works out the exit code.
 */
#include "engine/backend/sdl/WindowRun.h"

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

Status writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closed before the check, since buffered bytes may fail to reach the disk only now.
    out.close();
    if (!out) return Error{"screenshot: cannot write " + file.string()};
    return {};
}

int writeScreenshot(WindowBackend& window, const std::filesystem::path& file) {
    auto png = window.screenshotPng();
    Status s = png ? writeFile(file, *png) : Status(png.error());
    if (!s) {
        Log::error(s.error().message);
        return 1;
    }
    Log::info("screenshot written to " + file.string());
    return 0;
}

}  // namespace

std::unique_ptr<WindowBackend> openWindowFor(Engine& engine, const WindowRunOptions& options) {
    if (options.headless && !options.screenshot) return nullptr;
    WindowBackend::Options o = options.window;
    if (options.headless) o.offscreen = true;
    auto window = WindowBackend::open(engine, o);
    // Only a screenshot earns a second try in memory; a plain run goes on headless.
    if (!window && options.screenshot && !o.offscreen) {
        Log::info(window.error().message + "; drawing the screenshot in memory");
        o.offscreen = true;
        window = WindowBackend::open(engine, o);
    }
    if (!window) {
        Log::info(window.error().message + "; running headless" + options.headlessNote);
        return nullptr;
    }
    return std::move(*window);
}

int runWindow(WindowBackend& window, Engine& engine, const WindowRunOptions& options) {
    // With a screenshot its time decides, and `seconds` is ignored.
    std::optional<double> end =
        options.screenshot ? std::optional(options.screenshotAt) : options.seconds;
    if (!end) return window.run();
    auto exitCode = [&](int fallback) { return engine.quitRequested().value_or(fallback); };

    if (window.offscreen()) {
        // Fixed frames of simulated time, as headless runs step them; only the last is drawn.
        while (engine.clock().realtimeSinceStartup() + 1e-9 < *end && !engine.quitRequested())
            window.step(engine.fixedFrame());
    } else {
        window.run(*end);
    }
    if (options.screenshot) {
        int code = writeScreenshot(window, *options.screenshot);
        // A failed write returns 1 even if the app quit with a code of its own.
        return code != 0 ? code : exitCode(0);
    }
    return exitCode(0);
}

}  // namespace engine
