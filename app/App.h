#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/AppOptions.h"
#include "app/Script.h"
#include "engine/core/Engine.h"

namespace engine {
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
    engine::Status tap(const std::string& path);
    engine::Status key(const std::string& name);
    engine::Status type(const std::string& text);
    std::string topScreenName() const;

    void print(const std::string& line);

  private:
    void installDefaultServices();
    void runPressFrames();

    AppOptions options_;
    std::ostream& out_;
    std::unique_ptr<engine::Engine> engine_;
};

// Every component type of the engine and the app, for templates.
void registerAllTypes(engine::ComponentRegistry& registry);

}  // namespace app
