/*
 * Builds a small stage in memory and brings its screen stack to the state it has once the main
 * menu is up. The constructor fills the file table, registers the component types, loads the
 * stage, connects the canvas hook, pushes MainScreen and then starts listening for screen
 * announcements. Tests open and close screens through `stack`, advance time with frame() or run(),
 * and inspect the result with stackNames() and countNamed().
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"
#include "foundation/FoundationTypes.h"
#include "foundation/input/InputController.h"
#include "foundation/screens/ScreenStackHooks.h"
#include "foundation/screens/StackManager.h"

namespace screentest {

// A small stage for the screen stack: the main menu, the gameplay screen and a settings panel
// placed as full screens, a placed overlay "Toast", and popup templates served from memory.
inline const char* kStage = R"(<Stage>
  <Object name="UICanvas">
    <Object name="MainScreen"/>
    <Object name="GamePlay" active="false"/>
    <Object name="Setting_Panel" active="false"/>
    <Object name="Toast" active="false"/>
  </Object>
  <Object name="CharacterIntro" active="false"/>
  <Object name="Services">
    <StackManager prespawedScreens="UICanvas/MainScreen;UICanvas/GamePlay;UICanvas/Setting_Panel;UICanvas/Toast"
                  isScreen="1,1,1,0" CharacterIntro="CharacterIntro"/>
    <InputController/>
  </Object>
</Stage>)";

struct ScreenFixture {
    // Owns the stage and its services; the raw pointers below are borrowed from it and must not be
    // used after it is gone.
    engine::Engine e;
    std::map<std::string, std::string> files;
    StackManager* stack = nullptr;
    ScreenStackHooks* hooks = nullptr;
    engine::Object* canvas = nullptr;
    engine::Object* mainScreen = nullptr;
    engine::Screen* screen = nullptr;
    std::vector<std::string> announced;

    ScreenFixture() {
        // Only these popups have a template. A test that opens another must first add its text to
        // `files` under the same path prefix.
        for (const char* popup : {"QuitConformPopup", "HelpPopup", "DeleteRhymes", "SelectRhymes",
                                  "changeLanguageInitialHelpPopup", "Customize_SubCategory"})
            files[std::string("Prefabs/UIScreens/") + popup] =
                std::string("<Object name=\"") + popup + "\" pos=\"40,30\" size=\"300,200\"/>";
        // In the stage text, isScreen pairs by position with prespawedScreens: the first three are
        // full screens and the 0 belongs to Toast.
        files["Stages/Screens"] = kStage;
        // Must come before the stage is loaded, which creates StackManager and InputController
        // from their element names.
        registerFoundationTypes(e.registry());
        screen = e.services().set(std::make_shared<engine::Screen>());
        // Looks in `files` at each call, so entries a test adds later are found. The lambda holds
        // this fixture's address, so the fixture must stay where it was built.
        e.templates().setTextLoader([this](std::string_view path) -> engine::Result<std::string> {
            auto it = files.find(std::string(path));
            if (it == files.end()) return engine::Error{"no file " + std::string(path)};
            return it->second;
        });
        // A constructor has no result to return, so a failed load shows as `stack`, `hooks`,
        // `canvas` and `mainScreen` left null.
        if (!e.templates().loadStage("Stages/Screens")) return;
        stack = StackManager::cached();
        hooks = &ScreenStackHooks::of(e);
        canvas = e.stage().find("UICanvas");
        hooks->uiCanvas = [this] { return canvas; };
        mainScreen = e.stage().findPath("UICanvas/MainScreen");
        stack->PushScreen(mainScreen);  // as the main menu does at its start
        // Joined after the push, so anything announced during it is not in the list. The bool is
        // dropped and only names are kept, in the order they arrive.
        StackManager::OnScreenStatusUpdatedEvent->join(
            [this](bool, std::string name) { announced.push_back(name); });
        frame();
    }

    void frame() { e.step(1.0 / 60); }
    void run(double seconds) { e.runFor(seconds); }
    engine::Object* placed(const std::string& name) {
        return e.stage().findPath("UICanvas/" + name);
    }
    InputController* input() { return InputController::Instance(); }
    std::vector<std::string> stackNames() {
        std::vector<std::string> out;
        stack->PeekScreen();  // drops entries destroyed elsewhere
        // An entry whose object is gone is listed as "<dead>", so it shows up in a comparison and
        // is not dereferenced.
        for (auto& r : stack->GameWindowStack) out.push_back(r ? r->name() : "<dead>");
        return out;
    }
    // Live objects of that name anywhere, shown or hidden.
    int countNamed(const std::string& name) {
        // Walks every tree from its root with an explicit to-do list. A destroyed object is
        // skipped together with everything below it, so leftovers waiting for removal do not
        // count.
        int n = 0;
        std::vector<engine::Object*> todo = e.stage().roots();
        while (!todo.empty()) {
            engine::Object* o = todo.back();
            todo.pop_back();
            if (o->isDestroyed()) continue;
            if (o->name() == name) ++n;
            for (engine::Object* c : o->children()) todo.push_back(c);
        }
        return n;
    }
};

}  // namespace screentest
