#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Mixer.h"
#include "engine/services/AppConfig.h"
#include "engine/services/FakeDeviceProfile.h"
#include "engine/services/FakeReachability.h"
#include "engine/services/FakeWebForm.h"
#include "engine/ui/InteractiveTypes.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/BackgroundMusicController.h"
#include "foundation/input/InputController.h"
#include "foundation/screens/StackManager.h"
#include "shell/Book_Animation.h"
#include "shell/GamePlayUI.h"
#include "shell/GameUIController.h"
#include "shell/ShellTypes.h"
#include "tests/support/TempDir.h"

namespace shelltest {

// The main stage's part that the gameplay shell needs: the canvas with the main menu, the
// shipped "GamePlay" screen, report toast and book (last, so drawn above every screen), and the
// services of the string tables, the screen stack, the input gate, the orientation, sound and
// music.
inline const char* kStage = R"(<Stage>
  <Object name="UICanvas" anchorMin="0,0" anchorMax="1,1" size="0,0">
    <Canvas/>
    <Object name="MainScreen" anchorMin="0,0" anchorMax="1,1" size="0,0"/>
    <Instance template="Prefabs/Shell/GamePlay" name="GamePlay" active="false"/>
    <Instance template="Prefabs/Shell/ToastMessage" name="ToastMessage"/>
    <Instance template="Prefabs/Shell/LoadingBookAnimation" name="LoadingBookAnimation"/>
  </Object>
  <Object name="Services">
    <LocaleManager/>
    <EventSystem/>
    <StackManager prespawedScreens="UICanvas/MainScreen;UICanvas/GamePlay" isScreen="1,1"/>
    <InputController/>
    <GameUIController UICanvas="UICanvas" ToastMessage="UICanvas/ToastMessage"
                      LoadingBookAnimation="UICanvas/LoadingBookAnimation"/>
    <OrientationDetector/>
    <AudioManager/>
    <BackgroundMusicController MainMenuMusic="Sounds/MainMenuMusic"
                               GamePlayMusicPictureMode="Sounds/GamePlayMusicPictureMode"
                               GamePlayPhoneMode="Sounds/GamePlayPhoneMode"
                               GamePlayMusicBalloonMode="Sounds/GamePlayMusicBalloonMode"/>
  </Object>
</Stage>)";

// One launch of that stage on a temporary home, with fake device services, on the simulated
// clock; the main menu is on the stack as it puts itself there at its start.
class ShellFixture : public ::testing::Test {
  public:
    // Frames of 1/64 s: a binary fraction, so the clock's sum stays exact and a wait of whole
    // tenths ends within a frame of its time instead of drifting a frame late now and then.
    static constexpr double kFrame = 1.0 / 64;

  protected:
    testsupport::TempDir home;
    std::map<std::string, std::string> files;  // in-memory files before the shipped data
    std::shared_ptr<engine::Resources> resources =
        std::make_shared<engine::Resources>(testsupport::sourceDataDir());
    std::shared_ptr<engine::FakeDeviceProfile> device =
        std::make_shared<engine::FakeDeviceProfile>();
    std::shared_ptr<engine::FakeReachability> reachability =
        std::make_shared<engine::FakeReachability>();
    std::shared_ptr<engine::FakeWebForm> webForm = std::make_shared<engine::FakeWebForm>();
    std::unique_ptr<engine::Engine> engineOwner = std::make_unique<engine::Engine>();
    engine::Engine& e = *engineOwner;
    engine::Screen* screen = nullptr;

    StackManager* stack = nullptr;
    GameUIController* ui = nullptr;
    Book_Animation* book = nullptr;
    engine::Object* gamePlay = nullptr;
    engine::Object* mainScreen = nullptr;

    void SetUp() override {
        auto filesService =
            std::make_shared<engine::Files>(home.path() / "data", home.path() / "cache");
        e.services().set(resources);
        e.services().set(filesService);
        e.services().set(std::make_shared<engine::Preferences>(*filesService));
        auto config = std::make_shared<engine::AppConfig>();
        registerFoundationSettings(*config);
        registerShellSettings(*config);
        e.services().set(config);
        e.services().set<engine::DeviceProfile>(device);
        e.services().set<engine::Reachability>(reachability);
        e.services().set<engine::WebForm>(webForm);
        screen = e.services().set(std::make_shared<engine::Screen>());
        screen->setSize(1920, 1080);

        engine::registerUiTypes(e.registry());
        engine::registerInputUiTypes(e.registry());
        engine::registerAnimTypes(e.registry());
        registerFoundationTypes(e.registry());
        registerShellTypes(e.registry());
        files["Stages/Shell"] = kStage;
        // Picture and video mode are built above the shell: here they are stand-in contents.
        for (const char* mode : {"PictureMode", "VideoMode"})
            files[std::string("Prefabs/GameMode/") + mode] =
                std::string("<Object name=\"") + mode + "\"><PlaceholderMode/></Object>";
        // The shell knows no play mode: the toy phone's content is a stand-in of its own.
        files["Prefabs/GameMode/PhoneMode"] =
            R"(<Object name="PhoneMode" anchorMin="0,0" anchorMax="1,1" size="0,0">
                 <PlaceholderMode/>
               </Object>)";
        e.templates().setTextLoader([this](std::string_view path) -> engine::Result<std::string> {
            if (auto it = files.find(std::string(path)); it != files.end()) return it->second;
            auto text = resources->text(std::string(path));
            if (!text) return text.error();
            return std::string(**text);
        });
        ASSERT_TRUE(e.templates().loadStage("Stages/Shell"));
        stack = StackManager::cached();
        ui = GameUIController::cached();
        ASSERT_TRUE(stack && ui);
        book = e.stage().findPath("UICanvas/LoadingBookAnimation")->getComponent<Book_Animation>();
        gamePlay = e.stage().findPath("UICanvas/GamePlay");
        mainScreen = e.stage().findPath("UICanvas/MainScreen");
        ASSERT_TRUE(book && gamePlay && mainScreen);
        book->clip_close = engine::AudioClip::tone("BookClose", 0.3, 330);
        book->clip_Open = engine::AudioClip::tone("BookOpen", 0.3, 440);
        // The stage starts the music source on the main-menu music.
        BackgroundMusicController* music = BackgroundMusicController::cached();
        music->BackgroundSource->setClip(music->MainMenuMusic);
        stack->PushScreen(mainScreen);
        frame();
    }

    void frame() { e.step(kFrame); }
    void run(double seconds) { runTo(now() + seconds); }
    double now() const { return e.clock().time(); }
    void runTo(double t) {
        while (now() < t - 1e-9) frame();
    }

    // What a mode launcher does: the mode and its background, the book closing with the gate
    // closed for 2.5 s, and "GamePlay" opened 0.8 s later.
    void launch(const std::string& mode, int background = 1) {
        ui->gameModeName = mode;
        ui->GamePlayBG = background;
        InputController::Instance()->DisableInputForDelay(2.5);
        ui->ShowBalloonAnimation(true);
        runTo(now() + 0.8);
        stack->SpawnUIScreen("GamePlay");
    }
    // Launches and waits until the book is gone and the gate open again.
    void enter(const std::string& mode, int background = 1) {
        launch(mode, background);
        run(3);
    }

    GamePlayUI* gameplayUI() { return GamePlayUI::Instance->get(); }
    void backKey() { InputController::Instance()->handleBackKey(); }
    engine::Mixer& mixer() { return engine::AudioSource::mixerOf(e); }
};

}  // namespace shelltest
