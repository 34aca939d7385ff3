#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"

namespace app {

App::App(AppOptions options, std::ostream& out)
    : options_(std::move(options)), out_(out), engine_(std::make_unique<engine::Engine>()) {
    engine::Log::setSink([this](engine::LogLevel level, std::string_view text) {
        print((level == engine::LogLevel::Error ? "error: " : "") + std::string(text));
    });
}

App::~App() {
    engine_.reset();
    engine::Log::setSink(nullptr);
}

void App::print(const std::string& line) {
    std::ostringstream s;
    s << "[t=" << std::fixed << std::setprecision(3) << engine_->clock().time() << "] " << line << '\n';
    out_ << s.str() << std::flush;
}

void App::installDefaultServices() {
    engine::Engine& e = *engine_;
    auto resources = std::make_shared<engine::Resources>(options_.dataDir);
    e.services().set(resources);
    e.templates().setTextLoader([res = resources.get()](std::string_view path) -> engine::Result<std::string> {
        auto text = res->text(std::string(path));
        if (!text) return text.error();
        return std::string(**text);
    });
    engine::Files::Roots roots = options_.home
                                     ? engine::Files::Roots{*options_.home / "data", *options_.home / "cache"}
                                     : engine::Files::desktopFolders("kidsapp");
    auto files = std::make_shared<engine::Files>(roots);
    e.services().set(files);
    e.services().set(std::make_shared<engine::Preferences>(*files));
}

engine::Status App::boot(const std::string& firstStage) {
    if (options_.seed != 0) engine_->random().seed(options_.seed);
    registerAllTypes(engine_->registry());
    installDefaultServices();
    if (configureServices) configureServices(*engine_);
    return engine_->templates().loadStage(firstStage);
}

std::string App::topScreenName() const { return {}; }

engine::Status App::tap(const std::string& path) {
    engine::Object* o = engine_->stage().findPath(path);
    if (!o) return engine::Error{"tap " + path + ": no such object"};
    if (!o->activeInHierarchy()) return engine::Error{"tap " + path + ": the object is hidden"};
    return engine::Error{"tap " + path + ": no event system"};
}

engine::Status App::key(const std::string& name) { return engine::Error{"key " + name + ": no input"}; }

engine::Status App::type(const std::string& text) { return engine::Error{"type: no input"}; }

engine::Status App::execute(const ScriptCommand& c) {
    switch (c.kind) {
        case ScriptCommand::Kind::Wait: engine_->runFor(c.seconds); return {};
        case ScriptCommand::Kind::Tap: return tap(c.argument);
        case ScriptCommand::Kind::Key: return key(c.argument);
        case ScriptCommand::Kind::Type: return type(c.argument);
        case ScriptCommand::Kind::ExpectTop: {
            std::string top = topScreenName();
            if (top != c.argument)
                return engine::Error{"expect-top " + c.argument + ": the top screen is '" + top + "'"};
            return {};
        }
    }
    return {};
}

int App::runScript(const std::string& text) {
    auto commands = parseScript(text);
    if (!commands) {
        print(commands.error().message);
        return 1;
    }
    for (const ScriptCommand& c : *commands) {
        if (auto code = engine_->quitRequested()) return *code;
        engine::Status s = execute(c);
        if (!s) {
            print("script line " + std::to_string(c.line) + ": " + s.error().message);
            return 1;
        }
    }
    return 0;
}

int App::runHeadless() {
    if (options_.script) {
        std::ifstream in(*options_.script);
        if (!in) {
            print("cannot read script " + options_.script->string());
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        if (int code = runScript(text.str()); code != 0) return code;
    }
    if (options_.seconds) {
        engine_->runFor(*options_.seconds);
        return engine_->quitRequested().value_or(0);
    }
    if (options_.script) return engine_->quitRequested().value_or(0);
    // No end given: the simulated clock paced at real time until the app quits.
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    while (!engine_->quitRequested()) {
        engine_->step(engine_->fixedFrame());
        next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(engine_->fixedFrame()));
        std::this_thread::sleep_until(next);
    }
    return *engine_->quitRequested();
}

}  // namespace app
