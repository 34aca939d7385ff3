#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <random>
#include <sstream>
#include <thread>

#include "content/ContentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/delivery/BundleCache.h"
#include "engine/delivery/PackDelivery.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/services/AppConfig.h"
#include "engine/services/DesktopDeviceProfile.h"
#include "engine/services/DesktopInAppReview.h"
#include "engine/services/DesktopInstalledApps.h"
#include "engine/services/DesktopLinkOpener.h"
#include "engine/services/DesktopReachability.h"
#include "engine/services/DesktopShareSheet.h"
#include "engine/services/DesktopVibrator.h"
#include "engine/services/DesktopWebForm.h"
#include "engine/services/HeadlessLinkOpener.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "foundation/FoundationTypes.h"
#include "foundation/screens/ScreenAnnouncements.h"
#include "foundation/storage/DataEncryptor.h"
#include "outreach/OutreachTypes.h"
#include "parents/ParentsTypes.h"
#include "shell/ShellTypes.h"

namespace app {

// The sink captures this and print reads the engine's clock, so the engine is made in the
// initializer list, before a log line can arrive.
App::App(AppOptions options, std::ostream& out)
    : options_(std::move(options)), out_(out), engine_(std::make_unique<engine::Engine>()) {
    engine::Log::setSink([this](engine::LogLevel level, std::string_view text) {
        print((level == engine::LogLevel::Error ? "error: " : "") + std::string(text));
    });
}

App::~App() {
    // The engine may still log while it shuts down; by then the lines go to standard error.
    engine::Log::setSink(nullptr);
    if (traceJoined_) engine::Trace::lines().leaveAll(this);
    // Screens that close while the stage is torn down announce nothing to the run's output.
    closing_ = true;
    engine_.reset();
}

void App::print(const std::string& line) {
    if (closing_) return;
    std::ostringstream s;
    s << "[t=" << std::fixed << std::setprecision(3) << engine_->clock().time() << "] " << line
      << '\n';
    out_ << s.str() << std::flush;
}

void App::installDefaultServices() {
    engine::Engine& e = *engine_;
    auto resources = std::make_shared<engine::Resources>(options_.dataDir);
    e.services().set(resources);
    e.templates().setTextLoader(
        [res = resources.get()](std::string_view path) -> engine::Result<std::string> {
            auto text = res->text(std::string(path));
            if (!text) return text.error();
            return std::string(**text);
        });
    engine::Files::Roots roots =
        options_.home ? engine::Files::Roots{*options_.home / "data", *options_.home / "cache"}
                      : engine::Files::desktopFolders("kidsapp");
    auto files = std::make_shared<engine::Files>(roots);
    e.services().set(files);
    e.services().set(std::make_shared<engine::Preferences>(*files));

    // Settings: registered defaults, then the user's config file.
    auto config = std::make_shared<engine::AppConfig>();
    config->registerDefault(kPackageIdSetting, "org.kidsapp.learnplay");
    registerFoundationSettings(*config);
    registerShellSettings(*config);
    registerContentSettings(*config);
    registerParentsSettings(*config);
    registerOutreachSettings(*config);
    // With --home the config file lives there too, so a test never reads the user's own.
    const std::filesystem::path configFile =
        options_.home ? *options_.home / "config.ini" : engine::AppConfig::defaultPath("kidsapp");
    if (auto s = config->loadFile(configFile); !s)
        engine::Log::error("Config: " + s.error().message);
    e.services().set(config);

    // The device, as the command line describes it.
    engine::DesktopDeviceProfile::Settings device =
        engine::DesktopDeviceProfile::fromEnvironment(config->get(kPackageIdSetting));
    device.language = options_.language;
    device.country = options_.country;
    device.sdkLevel = options_.sdk;
    if (options_.keyboard) device.features.insert(kKeyboardDeviceFeature);
    e.services().set<engine::DeviceProfile>(std::make_shared<engine::DesktopDeviceProfile>(device));
    auto reachability = std::make_shared<engine::DesktopReachability>(options_.offline);
    if (options_.network) reachability->setState(*options_.network);
    reachability_ = reachability;
    e.services().set<engine::Reachability>(reachability);
    e.services().set<engine::Vibrator>(std::make_shared<engine::DesktopVibrator>());
    // The screen is the window's size also where no window opens, so a headless run lays out
    // and traces as the screenshot of the same run shows it.
    const auto [width, height] = options_.windowSize.value_or(std::pair{1280, 720});
    engine::ScreenMetrics metrics;
    metrics.width = width;
    metrics.height = height;
    e.services().set(std::make_shared<engine::Screen>(metrics));
    e.services().set<engine::InstalledApps>(std::make_shared<engine::DesktopInstalledApps>(
        config->get(kPackageIdSetting), config->get(engine::DesktopInstalledApps::kSetting)));
    e.services().set<engine::ShareSheet>(std::make_shared<engine::DesktopShareSheet>());
    auto links = std::make_shared<engine::DesktopLinkOpener>();
    // A headless or scripted run opens no browser: the link is traced and logged, not opened.
    if (options_.headless || options_.script)
        e.services().set<engine::LinkOpener>(std::make_shared<engine::HeadlessLinkOpener>());
    else
        e.services().set<engine::LinkOpener>(links);
    auto review = std::make_shared<engine::DesktopInAppReview>(
        config->get(engine::DesktopInAppReview::kStandInSetting) == "1");
    e.services().set<engine::InAppReview>(review);
    auto packs = std::make_shared<engine::PackDelivery>(
        options_.dataDir / "Store", files->root(engine::Folder::Data) / "packs", *reachability);
    e.services().set(packs);
    // Pack pictures and clips go with the other unused assets when the screens release them.
    packs->setResources(resources.get());
    // Downloads take as long as on a phone: the setting, or the command line's rate.
    packs->setBandwidth(options_.packBandwidth.value_or(
        engine::parse::toDouble(config->get(kPackBandwidthSetting)).valueOr(250'000)));
    packs->setWifiOnly(options_.wifiOnly);
    packs->setCellularAnswer(options_.cellularAnswer);
    for (const engine::PackFaultRule& fault : options_.packFaults) fault.applyTo(*packs);
    // Bundles that earlier versions cached from the web folders; nothing is fetched.
    auto bundleCache =
        std::make_shared<engine::BundleCache>(files->root(engine::Folder::Cache) / "bundles");
    bundleCache->setResources(resources.get());
    e.services().set(bundleCache);
    auto webForm = engine::DesktopWebForm::fromConfig(*config);
    e.services().set<engine::WebForm>(webForm);
    // Services that finish work later are advanced once a frame on unscaled time.
    e.addFrameHook(engine::FramePhase::Outside, [&e, links, review, packs, webForm] {
        const double dt = e.clock().unscaledDeltaTime();
        links->advance(dt);
        review->advance(dt);
        packs->advance(dt);
        webForm->advance(dt);
    });
}

namespace {

// A run without --seed differs from the last one (the parental gate's digits, say).
std::uint64_t entropySeed() {
    std::random_device device;
    // The cast comes before the shift: moving a 32-bit value up by 32 bits would be undefined. The
    // first draw fills the upper half, the second the lower.
    return (std::uint64_t(device()) << 32) ^ device();
}

// "Stages/Main" is the stage "Main".
std::string stageName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // A path without a slash is already the name; one that ends in a slash gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A text as one quoted line, whatever it holds.
std::string asQuotedLine(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // Plain char may be signed, and then the UTF-8 bytes from 0x80 up would be negative and
        // fall under the 0x20 test below. As unsigned values they pass through unchanged, so
        // accented letters stay readable.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (u < 0x20 || u == 0x7f) {
            // The escape takes five bytes with its ending null: a tab becomes \x09.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + '"';
}

}  // namespace

engine::Status App::boot(const std::string& firstStage) {
    engine_->random().seed(options_.seed ? *options_.seed : entropySeed());
    registerAllTypes(engine_->registry());
    installDefaultServices();
    engine_->templates().onStageLoaded.join(
        [this](const std::string& path) { print("stage: " + stageName(path)); }, this);
    attachScreenStackToApp(*engine_, [this](const std::string& line) { print(line); });
    if (options_.trace) {
        engine::Trace::lines().join([this](const std::string& line) { print(line); }, this);
        traceJoined_ = true;
    }
    if (configureServices) configureServices(*engine_);
    // Nothing a child changes could be saved without a key that encrypts: refused before any
    // file is read.
    if (!DataEncryptor::checkKey()) {
        return engine::Error{std::string("the setting ") + DataEncryptor::kKeySetting +
                             " (config.ini) must be 32 characters long; the app does not start "
                             "and no file of the home is changed"};
    }
    return engine_->templates().loadStage(firstStage);
}

std::string App::topScreenName() const {
    return topScreenNameForApp();
}

// A tap or a key is pressed on one frame and released on the next; both frames run here so
// that the next command sees what the press did.
void App::runPressFrames() {
    // The quit is asked for before each step, so a press that quits the app on its first frame
    // does not run the second.
    for (int i = 0; i < 2 && !engine_->quitRequested(); ++i) engine_->step(engine_->fixedFrame());
}

engine::Status App::tap(const std::string& path) {
    engine::Object* o = engine_->stage().findPath(path);
    if (!o) return engine::Error{"tap " + path + ": no such object"};
    if (!o->activeInHierarchy()) return engine::Error{"tap " + path + ": the object is hidden"};
    // The status is kept until the two frames have run, so a tap that fails takes as much
    // simulated time as one that works.
    engine::Status s = engine::EventSystem::ensure(*engine_).tapObject(o);  // names the tap itself
    runPressFrames();
    return s;
}

// A finger at a window point (origin top left, as in screenshots): whatever lies on top there
// takes it, so one of many objects of the same name can be reached by where it is drawn.
engine::Status App::tapAt(int x, int y) {
    const engine::ScreenMetrics screen = engine::Screen::metricsOf(*engine_);
    if (x >= screen.width || y >= screen.height)
        return engine::Error{"tap-at " + std::to_string(x) + " " + std::to_string(y) +
                             ": outside the window"};
    // Screen pixels have their origin at the bottom left; the row's centre is hit.
    const engine::Vec2 point{float(x) + 0.5f, float(screen.height - y) - 0.5f};
    engine::Object* hit = engine::EventSystem::ensure(*engine_).raycast(point);
    engine::Input::install(*engine_).tap(point);
    runPressFrames();
    if (!hit)
        return engine::Error{"tap-at " + std::to_string(x) + " " + std::to_string(y) +
                             ": nothing takes pointer hits there"};
    return {};
}

// An unknown name fails before any frame is stepped, so the app's state does not move.
engine::Status App::key(const std::string& name) {
    auto code = engine::keyCodeFromName(name);
    if (!code) return engine::Error{"key " + name + ": no such key"};
    engine::Input::install(*engine_).key(*code);
    runPressFrames();
    return {};
}

// Succeeds without asking whether anything took the text; a script that needs to know can print
// the field afterwards.
engine::Status App::type(const std::string& text) {
    engine::Input::install(*engine_).typeText(text);
    runPressFrames();
    return {};
}

void App::stepFrame() {
    if (!engine_->quitRequested()) engine_->step(engine_->fixedFrame());
}

engine::Result<engine::Vec2> App::centreOf(const std::string& command, const std::string& path) {
    engine::Object* o = engine_->stage().findPath(path);
    if (!o) return engine::Error{command + " " + path + ": no such object"};
    if (!o->activeInHierarchy())
        return engine::Error{command + " " + path + ": the object is hidden"};
    return engine::screenRect(o).center();
}

engine::Status App::checkReachable(const std::string& command, const std::string& path,
                                   engine::Vec2 centre) {
    // The object is looked up again and may be null by now, which is why it is tested before hit
    // is compared with it.
    engine::Object* o = engine_->stage().findPath(path);
    engine::Object* hit = engine::EventSystem::ensure(*engine_).raycast(centre);
    if (!o || !o->activeInHierarchy())
        return engine::Error{command + " " + path + ": the object is gone"};
    if (!hit)
        return engine::Error{command + " " + path + ": nothing takes pointer hits at its centre"};
    // A hit on a descendant counts as a hit on the object: a button whose label lies over its
    // centre is still reachable.
    if (hit != o && !hit->isChildOf(o))
        return engine::Error{command + " " + path + ": its centre is covered by " +
                             engine::EventSystem::pathOf(hit)};
    return {};
}

// The finger id of scripted drags and holds; a child's second finger is never simulated.
constexpr int kScriptFinger = 0;

// Both centres are read before the press, so the finger goes to where the target was then, even if
// it moves during the drag. A covered start does not stop the gesture: it is played to the end and
// the error returned afterwards.
engine::Status App::drag(const std::string& from, const std::string& to, double seconds) {
    auto a = centreOf("drag", from);
    if (!a) return a.error();
    auto b = centreOf("drag", to);
    if (!b) return b.error();
    // Checked before the press, as the finger would find it.
    engine::Status reachable = checkReachable("drag", from, *a);
    engine::Input& in = engine::Input::install(*engine_);
    // At least one step, so that a drag of 0 seconds does not divide by zero below. With a fixed
    // frame of 0.02 s, 0.5 s makes 25 moves, or 27 frames with the press and the lift.
    const int steps = std::max(1, int(std::lround(seconds / engine_->fixedFrame())));
    in.touch(kScriptFinger, engine::TouchPhase::Began, *a);
    stepFrame();
    for (int i = 1; i <= steps; ++i) {
        // The fraction starts at 1/steps and ends at 1, so the finger has reached the target one
        // frame before it is lifted there.
        const float f = float(i) / float(steps);
        in.touch(kScriptFinger, engine::TouchPhase::Moved, *a + (*b - *a) * f);
        stepFrame();
    }
    in.touch(kScriptFinger, engine::TouchPhase::Ended, *b);
    stepFrame();
    return reachable;
}

engine::Status App::hold(const std::string& path, double seconds) {
    auto centre = centreOf("hold", path);
    if (!centre) return centre.error();
    engine::Status reachable = checkReachable("hold", path, *centre);
    engine::Input& in = engine::Input::install(*engine_);
    // Down on one frame and still down (stationary) on the frame `seconds` later, so that a
    // component timing the press each frame sees the whole length; lifted on the next frame.
    in.touch(kScriptFinger, engine::TouchPhase::Began, *centre);
    stepFrame();
    // With a fixed frame of 0.02 s, 0.5 s gives 25 further frames after the press, and the finger
    // is lifted on the 27th. For 0 seconds the lift follows the press directly.
    const long long frames = std::llround(seconds / engine_->fixedFrame());
    for (long long i = 1; i <= frames; ++i) stepFrame();
    in.touch(kScriptFinger, engine::TouchPhase::Ended, *centre);
    stepFrame();
    return reachable;
}

engine::Status App::printTexts(const std::string& path) {
    engine::Object* root = engine_->stage().findPath(path);
    if (!root) return engine::Error{"print " + path + ": no such object"};
    if (!root->activeInHierarchy())
        return engine::Error{"print " + path + ": the object is hidden"};
    // Depth first in sibling order: the order the hierarchy lists them.
    std::vector<engine::Object*> todo{root};
    while (!todo.empty()) {
        engine::Object* o = todo.back();
        todo.pop_back();
        // Skipping an object skips all that is under it, since its children are not put on the
        // list. Its own flag is enough: the root was tested through the whole hierarchy, and the
        // walk gets here only through active parents.
        if (!o->activeSelf() || o->isDestroyed()) continue;
        for (auto* text : o->getComponents<engine::Text>())
            if (text->enabled())
                print("text " + engine::EventSystem::pathOf(o) + ": " + asQuotedLine(text->text));
        const std::vector<engine::Object*> children = o->children();
        // Put on in reverse because the list is taken from its back: children A, B, C go on as C,
        // B, A, so A comes next and its whole subtree is done before B.
        todo.insert(todo.end(), children.rbegin(), children.rend());
    }
    return {};
}

engine::Status App::execute(const ScriptCommand& c) {
    switch (c.kind) {
        case ScriptCommand::Kind::Wait:
            engine_->runFor(c.seconds);
            return {};
        case ScriptCommand::Kind::Tap:
            return tap(c.argument);
        case ScriptCommand::Kind::TapAt:
            return tapAt(c.x, c.y);
        case ScriptCommand::Kind::Key:
            return key(c.argument);
        case ScriptCommand::Kind::Type:
            return type(c.argument);
        case ScriptCommand::Kind::Drag:
            return drag(c.argument, c.target, c.seconds);
        case ScriptCommand::Kind::Hold:
            return hold(c.argument, c.seconds);
        case ScriptCommand::Kind::Print:
            return printTexts(c.argument);
        case ScriptCommand::Kind::ExpectQuit:
            // Reached only while the app still runs (see runScript).
            return engine::Error{"expect-quit: the app did not quit; the top screen is '" +
                                 topScreenName() + "'"};
        case ScriptCommand::Kind::Network:
            reachability_->setState(*engine::DesktopReachability::fromName(c.argument));
            return {};
        case ScriptCommand::Kind::ExpectTop: {
            std::string top = topScreenName();
            if (top != c.argument)
                return engine::Error{"expect-top " + c.argument + ": the top screen is '" + top +
                                     "'"};
            return {};
        }
    }
    return {};
}

// Gives 1 for a script that does not parse or at the first failing line, the app's own quit code
// at expect-quit, and 0 at the end. A quit caused by the last command is not an error here, as it
// is looked for only before a command.
int App::runScript(const std::string& text) {
    auto commands = parseScript(text);
    if (!commands) {
        print(commands.error().message);
        return 1;
    }
    for (const ScriptCommand& c : *commands) {
        // The optional is tested, not the number in it, so a quit with code 0 counts as a quit.
        if (auto code = engine_->quitRequested()) {
            // A quit is expected only where the script says so.
            if (c.kind == ScriptCommand::Kind::ExpectQuit) return *code;
            print("script line " + std::to_string(c.line) + ": the app quit before this line");
            return 1;
        }
        engine::Status s = execute(c);
        if (!s) {
            print("script line " + std::to_string(c.line) + ": " + s.error().message);
            return 1;
        }
    }
    return 0;
}

// The script runs first, then --seconds if given. With a script alone the run ends after its last
// line, and with neither it goes on until the app quits. A quit code the app has set becomes the
// result.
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
        // The next deadline is counted from the last one, not from now, so time lost is made up:
        // with 20 ms frames, one that takes 30 ms is followed by a sleep that returns at once, and
        // the next deadline is still at 40 ms.
        next += std::chrono::duration_cast<clock::duration>(
            std::chrono::duration<double>(engine_->fixedFrame()));
        std::this_thread::sleep_until(next);
    }
    return *engine_->quitRequested();
}

}  // namespace app
