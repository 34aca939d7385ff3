/*
 * Plays each shipped effect template on a simulated 1280 by 720 screen and looks for a particle a
 * player could see. One engine, set up with the app's types, the resources and a text loader,
 * serves all effects; each is created, stepped frame by frame until something shows or the time is
 * up, then destroyed. A particle counts by where it lands on the screen, its size and its opacity,
 * and its picture has to decode.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/Resources.h"
#include "engine/media/ImageCodec.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Every effect that ships shows something: within its first 0.2 s, shown in the middle of the
// screen, it has live particles drawn with a picture that decodes, inside the screen. An effect
// with neither rate nor bursts, or without a picture, is listed by the trace but invisible.
TEST(ShippedEffectsTest, EveryEffectShowsPicturedParticlesOnScreenAtOnce) {
    const fs::path data = testsupport::sourceDataDir();
    engine::Engine engine;
    app::registerAllTypes(engine.registry());
    auto resources = std::make_shared<engine::Resources>(data);
    engine.services().set(resources);
    engine::ScreenMetrics window;
    window.width = 1280;
    window.height = 720;
    engine.services().set(std::make_shared<engine::Screen>(window));
    // Template text comes through the same resources as the pictures. The double dereference goes
    // through the result and then the pointer it holds; a failed load passes its error on.
    engine.templates().setTextLoader([&](std::string_view p) -> engine::Result<std::string> {
        auto t = resources->text(std::string(p));
        if (!t) return t.error();
        return std::string(**t);
    });
    const fs::path folder = data / "Prefabs" / "Effects";
    ASSERT_TRUE(fs::is_directory(folder));
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".xml") continue;
        const std::string path = "Prefabs/Effects/" + entry.path().stem().string();
        SCOPED_TRACE(path);
        auto made = engine.templates().instantiate(path);
        ASSERT_TRUE(made) << made.error().message;
        engine::Object* effect = *made;
        // Half of 1280 by 720, the middle of the window set up above.
        effect->transform().localPosition = {640, 360, 0};

        bool seen = false;
        // Ends at the first visible particle, so effects that show at once cost few frames.
        for (double t = 0; t < 0.2 && !seen; t += engine.fixedFrame()) {
            engine.step(engine.fixedFrame());
            for (auto* system : effect->getComponentsInChildren<engine::ParticleSystem>()) {
                if (system->particles().empty()) continue;
                ASSERT_FALSE(system->spritePath.empty()) << "particles drawn as plain squares";
                auto bytes = resources->bytes(system->spritePath + ".png");
                ASSERT_TRUE(bytes) << system->spritePath;
                ASSERT_TRUE(engine::decodeImage(**bytes, system->spritePath));
                const engine::Vec3 at = engine::worldPosition(system->object());
                for (const auto& p : system->particles()) {
                    // The particle's position is added as an offset to the effect object's own,
                    // then converted to screen pixels for the bounds test.
                    const engine::Vec2 s = engine::canvasToScreen(
                        system->object(), {at.x + p.position.x, at.y + p.position.y});
                    // One particle meeting all conditions is enough, and the flag stays set. A
                    // particle on screen with zero size or zero alpha doesn't count.
                    seen = seen || (s.x >= 0 && s.x <= 1280 && s.y >= 0 && s.y <= 720 &&
                                    system->sizeOf(p) > 0 && system->colorOf(p).a > 0);
                }
            }
        }
        EXPECT_TRUE(seen) << "no visible particle within 0.2 s";
        // The effect is removed and a frame stepped before the next one is made, so effects are
        // examined one at a time.
        engine::Object::destroy(effect);
        engine.step(engine.fixedFrame());
    }
}

}  // namespace
