// One drawn frame of a full screen of sprites and texts in the window backend (SDL's offscreen
// driver, software renderer), reported as a fraction of the 16.7 ms frame budget (the "budget"
// counter). The goal is under a quarter at the design size, 1136 x 640.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backend/sdl/WindowBackend.h"
#include "engine/core/Engine.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace {

std::shared_ptr<engine::Sprite> picture(int w, int h, std::uint8_t shade) {
    auto t = std::make_shared<engine::Texture>("card", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->setPixel(x, y,
                        {shade, std::uint8_t(x * 255 / w), std::uint8_t(y * 255 / h),
                         std::uint8_t(x < 4 || y < 4 ? 128 : 255)});
    return engine::Sprite::create(t);
}

engine::Object* rect(engine::Engine& e, engine::Object* parent, const char* name, engine::Vec2 pos,
                     engine::Vec2 size) {
    engine::Object* o = e.stage().createObject(name, parent);
    auto& t = o->transform();
    t.isRect = true;
    t.anchorMin = t.anchorMax = t.pivot = {0, 0};
    t.anchoredPosition = pos;
    t.sizeDelta = size;
    return o;
}

// A menu-like screen on the design canvas: a full-screen background, 8 × 5 picture cards, each
// with a name in an outlined label, and a title.
void buildScreen(engine::Engine& e) {
    engine::Object* canvas = e.stage().createObject("Canvas");
    canvas->transform().isRect = true;
    canvas->addComponent<engine::Canvas>();
    auto* scaler = canvas->addComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1136, 640};
    scaler->matchWidthOrHeight = 1;
    rect(e, canvas, "Background", {0, 0}, {1136, 640})->addComponent<engine::Image>()->sprite =
        picture(284, 160, 200);
    auto card = picture(128, 128, 90);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 8; ++col) {
            engine::Vec2 at{20.0f + col * 139, 20.0f + row * 110};
            auto* img = rect(e, canvas, "Card", at, {128, 96})->addComponent<engine::Image>();
            img->sprite = card;
            engine::Object* label = rect(e, canvas, "Label", at, {128, 28});
            auto* text = label->addComponent<engine::Text>();
            text->text = row % 2 ? "नमस्ते " + std::to_string(col) : "Card " + std::to_string(col);
            text->fontSize = 20;
            text->alignment = engine::TextAnchor::MiddleCenter;
            label->addComponent<engine::Outline>();
        }
    auto* title = rect(e, canvas, "Title", {0, 590}, {1136, 50})->addComponent<engine::Text>();
    title->text = "Choose a picture to play with";
    title->fontSize = 36;
    title->alignment = engine::TextAnchor::MiddleCenter;
}

void BM_DrawFullScreenOfSpritesAndTexts(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Engine e;
    engine::WindowBackend::Options o;
    o.width = int(state.range(0));
    o.height = int(state.range(1));
    o.offscreen = true;
    o.audio = false;
    auto window = engine::WindowBackend::open(e, o);
    if (!window) {
        state.SkipWithError(window.error().message.c_str());
        return;
    }
    buildScreen(e);
    (*window)->step(1.0 / 60);
    (*window)->renderFrame();  // the first frame uploads the pictures and sets the texts
    double spent = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        (*window)->renderFrame();
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["budget"] = spent / static_cast<double>(state.iterations()) / (1.0 / 60);
}
BENCHMARK(BM_DrawFullScreenOfSpritesAndTexts)
    ->Args({1136, 640})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
