#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Monkey.h"
#ifdef KIDSAPP_HAVE_SDL
#include "engine/backend/sdl/WindowRun.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto options = app::parseOptions(args);
    if (!options) {
        std::cerr << options.error().message << '\n' << app::usage();
        return 2;
    }
    if (options->help) {
        std::cout << app::usage();
        return 0;
    }
    // The random-input run is always headless, on the simulated clock.
    if (options->monkey) {
        app::Monkey monkey(*options, std::cout);
        monkey.arguments = args;
        return monkey.run();
    }
    app::App application(*options, std::cout);
#ifdef KIDSAPP_HAVE_SDL
    // The window opens before the first stage loads, so that layout measures with the real
    // fonts and sounds go to the sound card. A script always runs headless.
    engine::WindowRunOptions window;
    window.headless = options->headless || options->script.has_value();
    window.screenshot = options->screenshot;
    window.screenshotAt = options->screenshotAt;
    window.seconds = options->seconds;
    // Without an end a headless run goes on until stopped; a newcomer is told how, and what to
    // try instead.
    if (!options->seconds && !options->screenshot)
        window.headlessNote =
            " until Ctrl+C stops it (try --seconds S, --script FILE or --screenshot FILE --at S)";
    if (options->windowSize) {
        window.window.width = options->windowSize->first;
        window.window.height = options->windowSize->second;
    }
    auto backend = engine::openWindowFor(application.engine(), window);
#endif
    if (auto s = application.boot(); !s) {
        std::cerr << "kidsapp: " << s.error().message << '\n';
        return 1;
    }
#ifdef KIDSAPP_HAVE_SDL
    if (backend && options->script) {
        // A script runs first; the screenshot is then taken --at seconds after it ended.
        int code = application.runHeadless();
        if (code != 0 || application.engine().quitRequested()) return code;
        window.screenshotAt += application.engine().clock().realtimeSinceStartup();
    }
    if (backend) return engine::runWindow(*backend, application.engine(), window);
#endif
    return application.runHeadless();
}
