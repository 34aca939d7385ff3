/*
 * Builds a small in-memory stage for the keyboard tests and drives it frame by frame. The
 * constructor registers the element types and installs fake services; boot() then puts the main
 * menu body into the stage text, loads it and pushes the main screen on the stack. Stage and popup
 * templates come from one map through the text loader, so a template has to be in that map before
 * it is opened. Set mainScreenBody before boot(), and use keyboard, stack, canvas and frameObject
 * only after it.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/services/FakeDeviceProfile.h"
#include "engine/services/FakeReachability.h"
#include "engine/ui/InteractiveTypes.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/screens/ScreenStackHooks.h"
#include "foundation/screens/StackManager.h"

namespace keyboardtest {

// A small main stage: the keyboard service, the screen stack and the input gate, an event
// system, a canvas with the main menu, the no-connection indicator and the idle frame. Popup
// templates are served from memory ("Prefabs/UIScreens/<name>").
inline const char* kStage = R"(<Stage>
  <Object name="KeyboardNavigationController">
    <KeyboardNavigationController HighlightImage="UICanvas/HighlightCanvas/HighlightImage"
        canvas="UICanvas/HighlightCanvas" EventSystem="EventSystem" wifiObject="UICanvas/btn-Wifi"
        defaultCursor="Sprites/Keyboard/DefaultCursor" clickCursor="Sprites/Keyboard/ClickCursor"/>
  </Object>
  <Object name="InputController"><InputController/></Object>
  <Object name="StackManager">
    <StackManager prespawedScreens="UICanvas/MainScreen" isScreen="1"/>
  </Object>
  <Object name="EventSystem"><EventSystem/></Object>
  <Object name="UICanvas" anchorMin="0,0" anchorMax="1,1" size="0,0">
    <Canvas/>
    <Object name="MainScreen" anchorMin="0,0" anchorMax="1,1" size="0,0">{MAIN}</Object>
    <Object name="btn-Wifi" size="60,60">
      <Image/>
      <Button/>
      <Object name="Icon" size="40,40"><Image raycastTarget="false"/></Object>
    </Object>
    <Object name="HighlightCanvas" anchorMin="0,0" anchorMax="1,1" size="0,0">
      <Object name="HighlightImage" size="10,10" active="false">
        <Image sprite="Sprites/Keyboard/HighlightFrame" raycastTarget="false"/>
      </Object>
    </Object>
  </Object>
</Stage>)";

struct KeyboardFixture {
    engine::Engine e;
    std::map<std::string, std::string> files;
    engine::FakeReachability* reachability = nullptr;
    engine::Screen* screen = nullptr;
    KeyboardNavigationController* keyboard = nullptr;
    StackManager* stack = nullptr;
    engine::Object* canvas = nullptr;
    // The frame object the stage was loaded with. It is not updated when the keyboard service
    // makes a new frame, which is why highlight() asks the service each time.
    engine::Object* frameObject = nullptr;
    // Children and components of the main menu, set before boot().
    std::string mainScreenBody;

    explicit KeyboardFixture(bool keyboardDevice = true, bool online = true) {
        engine::registerUiTypes(e.registry());
        engine::registerInputUiTypes(e.registry());
        registerFoundationTypes(e.registry());
        auto device = std::make_shared<engine::FakeDeviceProfile>();
        // Without the feature the set stays empty, and the keyboard service then runs with its
        // keyboard mode off.
        if (keyboardDevice)
            device->features.insert(KeyboardNavigationController::kKeyboardDeviceFeature);
        e.services().set<engine::DeviceProfile>(device);
        auto net = std::make_shared<engine::FakeReachability>();
        if (!online) net->state = engine::NetworkReachability::NotReachable;
        // The local shared pointer ends with the constructor, so this raw pointer relies on the
        // engine's services keeping the object alive. Tests change the network state through it
        // while the engine runs.
        reachability = net.get();
        e.services().set<engine::Reachability>(net);
        screen = e.services().set(std::make_shared<engine::Screen>());
        engine::Input::install(e);
        // The loader captures this and reads the map when it is called, so templates may be added
        // after construction. It also means the fixture must stay at its address: a copied or
        // moved one would leave the loader pointing at the old object.
        e.templates().setTextLoader([this](std::string_view path) -> engine::Result<std::string> {
            auto it = files.find(std::string(path));
            if (it == files.end()) return engine::Error{"no file " + std::string(path)};
            return it->second;
        });
    }

    // Loads the stage; popups served before this call can be opened by name.
    void boot() {
        std::string stage = kStage;
        // 6 is the length of the marker "{MAIN}". With an empty body the marker is simply removed
        // and the main screen has no children.
        stage.replace(stage.find("{MAIN}"), 6, mainScreenBody);
        files["Stages/Keyboard"] = stage;
        // If the stage does not load, the pointers below stay null and no screen is pushed.
        if (!e.templates().loadStage("Stages/Keyboard")) return;
        keyboard = KeyboardNavigationController::cached();
        stack = StackManager::cached();
        canvas = e.stage().find("UICanvas");
        ScreenStackHooks::of(e).uiCanvas = [this] { return canvas; };
        stack->PushScreen(e.stage().findPath("UICanvas/MainScreen"));  // as the main menu does
        frameObject = e.stage().findPath("UICanvas/HighlightCanvas/HighlightImage");
        frame();
    }
    void servePopup(const std::string& name, const std::string& body) {
        files["Prefabs/UIScreens/" + name] = body;
    }

    void frame(int count = 1) {
        // A step is a sixtieth of a second, so frame(3) moves engine time on by 0.05 s.
        for (int i = 0; i < count; ++i) e.step(1.0 / 60);
    }
    void run(double seconds) { e.runFor(seconds); }
    // A key stroke: down on the next frame, up on the one after.
    void key(engine::KeyCode code) {
        engine::Input::of(e)->key(code);
        frame(2);
    }
    engine::Object* find(const std::string& path) { return e.stage().findPath(path); }
    engine::Object* idleParent() { return find("UICanvas/HighlightCanvas"); }
    // The frame now (it may have been made again).
    engine::Object* highlight() { return keyboard->HighlightImage.get(); }
    InputController* gate() { return InputController::Instance(); }
};

}  // namespace keyboardtest
