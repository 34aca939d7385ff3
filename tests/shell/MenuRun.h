#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Mixer.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/screens/StackManager.h"
#include "shell/GameUIController.h"
#include "shell/MainScreen.h"
#include "shell/ShellTypes.h"
#include "tests/foundation/storage/StoreRun.h"
#include "tests/support/TempDir.h"

namespace menutest {

constexpr double kFrame = 1.0 / 60;
constexpr const char* kModes = "UICanvas/MainScreen/GameplayModes/";

// The shipped main stage on a fresh home with a fake device, started and past its logo intro
// when asked. Templates of screens that come with later issues can be served from `extra`
// (a popup that only exists, with its name as the root's name).
struct MenuRun {
    testsupport::TempDir home;
    storetest::StoreRun store{home.path()};
    engine::Engine& e = *store.engine;
    std::map<std::string, std::string> extra;
    MainScreen* menu = nullptr;

    MenuRun() {
        app::registerAllTypes(e.registry());
        registerShellTypes(e.registry());
        registerShellSettings(*store.config);
        // A home whose first-run help is done: the help pages would cover the menu.
        EXPECT_TRUE(store.prefs->setInt("IsSystemLanguageDetectFlowShow", 1));
        e.templates().setTextLoader([this](std::string_view path) -> engine::Result<std::string> {
            if (auto it = extra.find(std::string(path)); it != extra.end()) return it->second;
            auto text = store.resources->text(std::string(path));
            if (!text) return text.error();
            return std::string(**text);
        });
    }

    // A popup template "Prefabs/UIScreens/<name>" with nothing in it.
    void addPopup(const std::string& name) {
        extra["Prefabs/UIScreens/" + name] =
            "<Object name=\"" + name + "\" anchorMin=\"0,0\" anchorMax=\"1,1\" size=\"0,0\"/>";
    }

    void load() {
        ASSERT_TRUE(e.templates().loadStage("Stages/Main"));
        menu = MainScreen::Instance->get();
        ASSERT_NE(menu, nullptr);
    }
    // Loaded, started and past the logo intro (0.2 s and the logo sound's 1.2 s).
    void boot() {
        load();
        run(1.5);
        ASSERT_TRUE(InputController::canInput());
    }

    // As boot(), on a keyboard device whose first-run help is done, past the keyboard help that
    // opens at every launch (any key closes it).
    void bootKeyboard() {
        store.device->features.insert(KeyboardNavigationController::kKeyboardDeviceFeature);
        EXPECT_TRUE(store.prefs->setInt("CurrentLaunchCountForInitalHelp", 2));
        boot();
        if (top() != "MainScreen") {
            key(engine::KeyCode::Space);
            run(0.7);
        }
        ASSERT_EQ(top(), "MainScreen");
    }

    void frame() { e.step(kFrame); }
    // A key stroke: down on the next frame, up on the one after.
    void key(engine::KeyCode k) {
        engine::Input::install(e).key(k);
        frame();
        frame();
    }
    void run(double seconds) { e.runFor(seconds); }
    double now() const { return e.clock().time(); }
    void runTo(double t) {
        while (e.clock().time() < t - 1e-9) frame();
    }

    engine::Object* find(const std::string& path) { return e.stage().findPath(path); }
    engine::Object* modeButton(const std::string& name) { return find(kModes + name); }
    std::string top() { return StackManager::Instance()->GetPeekScreenName(); }
    GameUIController* ui() { return GameUIController::Instance(); }
    void pressBack() { key(engine::KeyCode::Escape); }

    // Starts of a clip (by its file name) since the mixer's events were last cleared.
    int starts(const std::string& clipName, engine::Mixer::SourceId source = 0) const {
        int n = 0;
        for (const auto& ev : engine::AudioSource::mixerOf(e).events())
            if (ev.kind == engine::MixerEventKind::Start && ev.clip == clipName &&
                (source == 0 || ev.source == source))
                ++n;
        return n;
    }
    void clearSounds() { engine::AudioSource::mixerOf(e).clearEvents(); }
};

}  // namespace menutest
