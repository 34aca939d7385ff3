/*
 * Gives the window tests an engine whose files, templates and display are all under their control,
 * and small helpers for colours and environment variables. SetUp prepares the services and the
 * template loader but opens no window, so a test can still change the environment or write
 * pictures first. After open(), load() builds a scene, frame() advances it by fixed steps and
 * pixelAt() reads back what was drawn.
 */
#pragma once

#ifdef KIDSAPP_HAVE_SDL

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/WindowBackend.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/Texture.h"
#include "engine/ui/InteractiveTypes.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/TempDir.h"

namespace engine::test {

// An engine with the UI types, resources in a temporary data folder, templates from memory
// and an offscreen window (software renderer) of a known size.
class WindowFixture : public ::testing::Test {
  protected:
    static constexpr Color kBackground{0.1f, 0.2f, 0.3f, 1};

    testsupport::TempDir dir;
    Engine engine;
    // Looked up when a template is requested, so a test can add entries after SetUp.
    std::map<std::string, std::string> templates;
    // Declared last, so it is destroyed before the engine it draws for and the folder it reads
    // from. It is null until open() succeeds.
    std::unique_ptr<WindowBackend> window;

    void SetUp() override {
        // Must be set before a window is opened, because SDL reads it when its video part starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        registerUiTypes(engine.registry());
        registerInputUiTypes(engine.registry());
        engine.services().set(std::make_shared<Resources>(dir.path()));
        engine.templates().setTextLoader([this](std::string_view p) -> Result<std::string> {
            auto it = templates.find(std::string(p));
            if (it == templates.end()) return Error{"no template " + std::string(p)};
            return it->second;
        });
    }

    void open(int width = 400, int height = 200) {
        WindowBackend::Options o;
        o.width = width;
        o.height = height;
        o.offscreen = true;
        o.audio = false;
        o.background = kBackground;
        auto w = WindowBackend::open(engine, o);
        ASSERT_TRUE(w) << w.error().message;
        window = std::move(*w);
    }

    // A plain picture of one colour as a PNG resource "Sprites/<name>".
    void picture(const std::string& name, Rgba8 rgba) {
        // All 64 pixels are alike, so stretching the picture to another size does not change its
        // colour.
        Texture t(name, 8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) t.setPixel(x, y, rgba);
        auto png = encodePng(t);
        ASSERT_TRUE(png);
        std::filesystem::create_directories(dir.path() / "Sprites");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(dir.path() / "Sprites" / (name + ".png"), std::ios::binary) << *png;
    }

    // A failure is recorded here and null is returned, so a caller that goes on to use the object
    // has to check it.
    Object* load(const std::string& xml) {
        templates["Prefabs/Scene"] = xml;
        auto r = engine.templates().instantiate("Prefabs/Scene");
        EXPECT_TRUE(r) << r.error().message;
        return r ? *r : nullptr;
    }

    // Time moves by 1/60 s a frame however long drawing takes, so frame(3) is always 0.05 s.
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) window->step(1.0 / 60);
    }

    // The colour drawn at a screen point (origin bottom-left), through the letterbox.
    Rgba8 pixelAt(Vec2 screenPoint) {
        auto shot = window->capture();
        EXPECT_TRUE(shot) << shot.error().message;
        if (!shot) return {};
        Vec2 w = window->letterbox().toWindow(screenPoint);
        return (*shot)->pixel(int(w.x), int(w.y));
    }

    // Rounds to the nearest step, so 0.2 becomes 51. Alpha is fixed at 255, as for an opaque
    // surface.
    static Rgba8 rgba(Color c) {
        auto b = [](float v) { return std::uint8_t(std::lround(v * 255)); };
        return {b(c.r), b(c.g), b(c.b), 255};
    }
};

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
  public:
    // Only the pointer to the name is kept, so the name must outlive the object; string literals
    // do. The old value is copied, since setenv may invalidate what getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // The optional tells a variable that was unset from one that was empty, and each is
        // restored as it was.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after someone else has set it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Compares red, green and blue and ignores alpha. A difference equal to the tolerance still
// passes.
inline bool near(Rgba8 a, Rgba8 b, int tolerance = 3) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
    return true;
}

inline std::string show(Rgba8 c) {
    return "(" + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) +
           ")";
}

}  // namespace engine::test

#endif
