#pragma once

// One balloon or fruit game opened from the main menu, as a child opens it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Mixer.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "foundation/screens/StackManager.h"
#include "tests/support/AppHarness.h"

namespace testsupport {

// The game, what it made and what it sounded.
struct BalloonPlay {
    testsupport::AppHarness h;

    void open(const char* button) {
        ASSERT_TRUE(h.boot());
        h.run(16);
        engine::Status tapped = h.tap("MainScreen/GameplayModes/BubblePopMode");
        ASSERT_TRUE(tapped) << tapped.error().message;
        h.run(1);
        ASSERT_EQ(StackManager::Instance()->GetPeekScreenName(), "Balloon mode");
        ASSERT_TRUE(h.tap(std::string("Balloon mode/") + button));
        // The mouse leaves the chooser's button, so no rising balloon meets the pointer.
        engine::Input::install(h.engine()).mouseMove({-500, -500});
        h.run(3);
        mixer().clearEvents();
    }
    engine::Mixer& mixer() { return engine::AudioSource::mixerOf(h.engine()); }
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const auto& e : mixer().events())
            if (e.kind == engine::MixerEventKind::Start) out.push_back(e.clip);
        return out;
    }
    engine::Object* find(const std::string& path) { return h.engine().stage().findPath(path); }

    // The live balloons (or fruits) of the game, oldest first.
    template <class T>
    std::vector<T*> all() {
        std::vector<T*> out;
        std::vector<engine::Object*> todo = h.engine().stage().roots();
        while (!todo.empty()) {
            engine::Object* o = todo.front();
            todo.erase(todo.begin());
            if (o->isDestroyed()) continue;
            if (auto* c = o->getComponent<T>()) out.push_back(c);
            for (engine::Object* child : o->children()) todo.push_back(child);
        }
        return out;
    }
    // A pointer entering the balloon at screen height `y`, as the event system hands it over.
    static void enter(engine::Component* balloon, float y = 300) {
        engine::PointerEventData e;
        e.position = {500, y};
        dynamic_cast<engine::IPointerEnterHandler*>(balloon)->onPointerEnter(e);
    }
    // Runs frame by frame until the game makes a new balloon of type T; that balloon.
    template <class T>
    T* nextNew() {
        const std::vector<T*> before = all<T>();
        for (int i = 0; i < 600; ++i) {
            h.engine().step(1.0 / 60);
            for (T* t : all<T>())
                if (std::find(before.begin(), before.end(), t) == before.end()) return t;
        }
        return nullptr;
    }
};

}  // namespace testsupport
