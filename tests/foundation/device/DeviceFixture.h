#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Screen.h"

namespace devicetest {

// An engine with a screen of a chosen size in pixels; services are added as the stage would.
class DeviceFixture : public ::testing::Test {
  protected:
    engine::Engine e;
    engine::Screen* screen = nullptr;

    void SetUp() override { screen = e.services().set(std::make_shared<engine::Screen>()); }

    void resize(int width, int height) { screen->setSize(width, height); }
    engine::Object* object(const std::string& name, engine::Object* parent = nullptr) {
        return e.stage().createObject(name, parent);
    }
    template <class T>
    T* add(const std::string& name) {
        return object(name)->addComponent<T>();
    }
    void frame() { e.step(1.0 / 60); }
    void run(double seconds) { e.runFor(seconds); }
};

}  // namespace devicetest
