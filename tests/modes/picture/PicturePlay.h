#pragma once

// Picture mode entered from the main menu through the category picker, on a home past its
// first-run help, with the app's trace (what a child hears and sees) recorded line by line
// with its time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/catalogue/ObjectsCategoriesManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/BackgroundMusicController.h"
#include "modes/picture/Gameplay_PictureMode.h"
#include "modes/picture/LionPictureModeSpineAnimation.h"
#include "modes/picture/PictureModeRepeatationManager.h"
#include "modes/picture/SelectCategory.h"
#include "shell/GamePlayUI.h"
#include "tests/support/AppHarness.h"

namespace picturetest {

struct Line {
    double t;
    std::string text;
};

class PicturePlay {
  public:
    explicit PicturePlay(app::AppOptions options = {}) {
        options.trace = true;
        harness_ = std::make_unique<testsupport::AppHarness>(options);
    }
    ~PicturePlay() { engine::Trace::lines().leaveAll(this); }

    testsupport::AppHarness& h() { return *harness_; }
    engine::Engine& e() { return h().engine(); }
    double now() { return e().clock().time(); }
    void run(double s) { h().run(s); }

    // Boots to the menu; `beforePlay` runs once the picker is open.
    void boot() {
        ASSERT_TRUE(h().boot());
        engine::Trace::lines().join(
            [this](const std::string& line) {
                lines.push_back({now(), line});
            },
            this);
        run(16);
    }
    SelectCategory* openPicker() {
        engine::Status tapped = h().tap("MainScreen/GameplayModes/PictureMode");
        EXPECT_TRUE(tapped) << tapped.error().message;
        run(1.0);
        engine::Object* popup = e().stage().findPath("Select Category");
        return popup ? popup->getComponent<SelectCategory>() : nullptr;
    }
    // From the open picker into the mode, stopping once its content has started, before the
    // book opens and the narration begins (0.2 s later).
    void play() {
        engine::Status tapped = h().tap("Select Category/Panel/Btn_Play");
        ASSERT_TRUE(tapped) << tapped.error().message;
        for (int i = 0; i < 600 && !card(); ++i) e().step(1.0 / 60);
        ASSERT_TRUE(card());
        e().step(1.0 / 60);
        e().step(1.0 / 60);
    }
    void enter() {
        boot();
        ASSERT_TRUE(openPicker());
        play();
    }

    Gameplay_PictureMode* card() { return find<Gameplay_PictureMode>(); }
    PictureModeRepeatationManager* sequencer() {
        return PictureModeRepeatationManager::Instance->get();
    }
    LionPictureModeSpineAnimation* lion() { return find<LionPictureModeSpineAnimation>(); }
    GamePlayUI* shell() { return GamePlayUI::Instance->get(); }
    ObjectsCategoriesManager* catalogue() { return ObjectsCategoriesManager::cached(); }

    // The trace lines since `from` that start with `prefix`.
    std::vector<Line> heard(const std::string& prefix, double from = 0) const {
        std::vector<Line> out;
        for (const Line& l : lines)
            if (l.t >= from && l.text.starts_with(prefix)) out.push_back(l);
        return out;
    }

    std::vector<Line> lines;

  private:
    template <class T>
    T* find() {
        std::vector<engine::Object*> todo = e().stage().roots();
        while (!todo.empty()) {
            engine::Object* o = todo.back();
            todo.pop_back();
            if (o->isDestroyed()) continue;
            if (auto* c = o->getComponent<T>()) return c;
            for (engine::Object* child : o->children()) todo.push_back(child);
        }
        return nullptr;
    }
    std::unique_ptr<testsupport::AppHarness> harness_;
};

}  // namespace picturetest
