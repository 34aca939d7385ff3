#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/AppOptions.h"
#include "app/Script.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {
class DesktopReachability;
class Resources;
class Files;
class Preferences;
}  // namespace engine

namespace app {

// The app on our engine: services, component types and the first stage, run headless on
// the simulated clock or driven by a window backend. Tests use it in-process.
class App {
  public:
    static constexpr const char* kLaunchStage = "Stages/Launch";
    static constexpr const char* kPackageIdSetting = "PackageId";
    // The system feature of keyboard devices (Chromebooks).
    static constexpr const char* kKeyboardDeviceFeature = "org.chromium.arc.device_management";

    App(AppOptions options, std::ostream& out);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Called after the default services are set and before the first stage loads, so that a
    // test can put fakes in their place.
    std::function<void(engine::Engine&)> configureServices;

    engine::Status boot(const std::string& firstStage = kLaunchStage);
    engine::Engine& engine() { return *engine_; }
    const AppOptions& options() const { return options_; }

    // Headless: the script and/or the seconds, else real-time pacing until quit.
    int runHeadless();
    // Runs one script command; a failure is printed and returned.
    engine::Status execute(const ScriptCommand& command);
    int runScript(const std::string& text);

    // The commands a script and the test harness share.
    engine::Status tapAt(int x, int y);
    engine::Status tap(const std::string& path);
    engine::Status key(const std::string& name);
    engine::Status type(const std::string& text);
    // One finger from the centre of `from` to the centre of `to` in `seconds`, a step each
    // frame, then lifted on the next frame.
    engine::Status drag(const std::string& from, const std::string& to, double seconds);
    // One finger pressed at the centre and lifted `seconds` later.
    engine::Status hold(const std::string& path, double seconds);
    // Prints `text PATH: "…"` for every shown text at or under the path, in hierarchy order.
    engine::Status printTexts(const std::string& path);
    std::string topScreenName() const;

    void print(const std::string& line);

  private:
    void installDefaultServices();
    void runPressFrames();
    // The object's centre in screen pixels; fails when it is missing or hidden.
    engine::Result<engine::Vec2> centreOf(const std::string& command, const std::string& path);
    // Whether the object takes the pointer at its centre: an error names what covers it.
    engine::Status checkReachable(const std::string& command, const std::string& path,
                                  engine::Vec2 centre);
    // Steps one frame unless the app has quit.
    void stepFrame();

    AppOptions options_;
    std::ostream& out_;
    std::unique_ptr<engine::Engine> engine_;
    bool traceJoined_ = false;
    bool closing_ = false;
    std::shared_ptr<engine::DesktopReachability> reachability_;
};

// Every component type of the engine and the app, for templates.
void registerAllTypes(engine::ComponentRegistry& registry);

}  // namespace app
