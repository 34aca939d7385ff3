#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/services/FakeShareSheet.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "outreach/OutreachTypes.h"
#include "outreach/story/WhyItsfreeBannerScript.h"
#include "tests/parents/PanelRun.h"

namespace storytest {

// The shipped main menu with fake outside services, the story screen and its opener: the
// main menu's story button, or the options page as a parent reaches it through the gate.
struct StoryScreenRun : paneltest::PanelRun {
    std::shared_ptr<engine::FakeShareSheet> sheet = std::make_shared<engine::FakeShareSheet>();
    std::shared_ptr<engine::Screen> display = std::make_shared<engine::Screen>();

    StoryScreenRun() {
        registerOutreachSettings(*store.config);
        e.services().set<engine::ShareSheet>(sheet);
        e.services().set(display);
    }

    // A 3 s story clip at the story file's place, as a finished fetch leaves it.
    void storyOnDevice() {
        std::ifstream in(
            testsupport::sourceDataDir().parent_path() / "tests/engine/media/clips/counter_av.mp4",
            std::ios::binary);
        ASSERT_TRUE(in.good());
        store.writeRaw("OurStory.mp4", std::string(std::istreambuf_iterator<char>(in), {}));
    }
    void offline() { reachability->state = engine::NetworkReachability::NotReachable; }

    // The story screen from the main menu's story button, after its 0.4 s drop-in.
    WhyItsfreeBannerScript* fromMenu() {
        tap("MainScreen/btn-WhyFree");
        run(0.5);
        return story();
    }
    // The story screen from the options page of a device without video.
    WhyItsfreeBannerScript* fromOptions() {
        EXPECT_TRUE(store.prefs->setInt("IsDeviceSupportVideo", 0));
        open(Setting_Panel_New::ScreenList::Settings);
        run(0.5);
        tap(named("btn_StoryVideo"));
        run(1.0);
        return story();
    }
    WhyItsfreeBannerScript* story() { return WhyItsfreeBannerScript::Instance->get(); }
    engine::Object* screen() { return story() ? story()->object() : nullptr; }
    engine::Object* part(const std::string& path) {
        return screen() ? screen()->find(path) : nullptr;
    }
    engine::Object* player(const std::string& name) {
        return part("ScreenContainer/Screen-1/VideoFrame/" + name);
    }
    bool shown(engine::Object* o) { return o && o->activeInHierarchy(); }
    // The arrow's state as its icon shows it: 1 enabled, 0.4 disabled.
    float arrowAlpha(const std::string& arrow) {
        engine::Object* icon = part(arrow + "/Icon");
        return icon ? icon->getComponent<engine::Image>()->color.a : -1;
    }
    bool arrowPressable(const std::string& arrow) {
        engine::Object* o = part(arrow);
        return o && o->getComponent<engine::Button>()->interactable();
    }
    std::string dotPicture(int n) {
        engine::Object* dot = part("dotContainer/dot-" + std::to_string(n));
        return dot ? dot->getComponent<engine::Image>()->spritePath : "";
    }
    // A page change: the arrow, its 0.6 s slide and the 0.8 s the gate stays closed.
    void arrow(const std::string& which) {
        tap(part(which));
        run(0.85);
    }
    int canvasOrder(engine::Object* o) {
        auto* canvas = o ? o->getComponent<engine::Canvas>() : nullptr;
        return canvas ? canvas->sortingOrder : -1;
    }
};

}  // namespace storytest
