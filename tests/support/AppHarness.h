#pragma once

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/App.h"
#include "engine/core/Random.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "tests/support/TempDir.h"

namespace testsupport {

// Boots the app headless on a temporary home with the shipped data, steps the simulated
// clock, taps objects by path through the event system and reads what the app printed. The
// random source has a fixed seed unless the options give one, so every test repeats. The home
// is one whose first-run help is done (the help pages would cover the menu) unless a test asks
// for a first launch.
class AppHarness {
  public:
    explicit AppHarness(app::AppOptions options = {}) {
        options.headless = true;
        if (options.dataDir.empty()) options.dataDir = sourceDataDir();
        if (!options.home) options.home = home_.path();
        if (!options.seed) options.seed = engine::Random::kDefaultSeed;
        app_ = std::make_unique<app::App>(options, out_);
    }

    // Fakes go in here, before the first stage loads.
    std::function<void(engine::Engine&)>& configureServices() { return app_->configureServices; }
    // A template or stage of the test's own, served in front of the shipped data ("Tests/…").
    void serve(const std::string& path, std::string text) { files_[path] = std::move(text); }

    engine::Status boot(const std::string& stage = app::App::kLaunchStage) {
        auto configure = app_->configureServices;
        app_->configureServices = [this, configure](engine::Engine& e) {
            if (!files_.empty()) serveFiles(e);
            // The flag holds for the run even if the store cannot write, which is all a run
            // past the first launch's help needs.
            if (!firstLaunch)
                if (auto* prefs = e.service<engine::Preferences>())
                    (void)prefs->setInt("IsSystemLanguageDetectFlowShow", 1);
            if (configure) configure(e);
        };
        return app_->boot(stage);
    }
    app::App& app() { return *app_; }
    engine::Engine& engine() { return app_->engine(); }
    void run(double seconds) { app_->engine().runFor(seconds); }
    engine::Status tap(const std::string& path) { return app_->tap(path); }
    engine::Status key(const std::string& name) { return app_->key(name); }
    engine::Status drag(const std::string& from, const std::string& to, double seconds) {
        return app_->drag(from, to, seconds);
    }
    engine::Status hold(const std::string& path, double seconds) {
        return app_->hold(path, seconds);
    }
    std::string output() const { return out_.str(); }

    // Set before boot: the home is a first launch's, with the first-run help pages.
    bool firstLaunch = false;
    const std::filesystem::path& home() const { return home_.path(); }

  private:
    void serveFiles(engine::Engine& e) {
        e.templates().setTextLoader([this, res = e.service<engine::Resources>()](
                                        std::string_view path) -> engine::Result<std::string> {
            if (auto it = files_.find(std::string(path)); it != files_.end()) return it->second;
            auto text = res->text(std::string(path));
            if (!text) return text.error();
            return std::string(**text);
        });
    }

    TempDir home_;
    std::ostringstream out_;
    std::map<std::string, std::string> files_;
    std::unique_ptr<app::App> app_;
};

}  // namespace testsupport
