#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/App.h"
#include "tests/support/TempDir.h"

namespace testsupport {

// Boots the app headless on a temporary home with the shipped data, steps the simulated
// clock, taps objects by path through the event system and reads what the app printed.
class AppHarness {
public:
    explicit AppHarness(app::AppOptions options = {}) {
        options.headless = true;
        if (options.dataDir.empty()) options.dataDir = sourceDataDir();
        if (!options.home) options.home = home_.path();
        app_ = std::make_unique<app::App>(options, out_);
    }

    // Fakes go in here, before the first stage loads.
    std::function<void(engine::Engine&)>& configureServices() { return app_->configureServices; }

    engine::Status boot(const std::string& stage = app::App::kLaunchStage) { return app_->boot(stage); }
    app::App& app() { return *app_; }
    engine::Engine& engine() { return app_->engine(); }
    void run(double seconds) { app_->engine().runFor(seconds); }
    engine::Status tap(const std::string& path) { return app_->tap(path); }
    engine::Status key(const std::string& name) { return app_->key(name); }
    std::string output() const { return out_.str(); }
    const std::filesystem::path& home() const { return home_.path(); }

private:
    TempDir home_;
    std::ostringstream out_;
    std::unique_ptr<app::App> app_;
};

}  // namespace testsupport
