#pragma once

#include <cstdint>
#include <string>

#include "engine/media/ImageCodec.h"
#include "engine/media/Texture.h"

namespace engine::test {

// A 16-bit mono PCM WAV file of that many seconds of a quiet square wave.
inline std::string wavBytes(double seconds, int sampleRate = 22050) {
    const auto frames = static_cast<std::uint32_t>(seconds * sampleRate);
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff),
                           char(v >> 24 & 0xff)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v & 0xff), char(v >> 8)}; };
    std::string data;
    for (std::uint32_t i = 0; i < frames; ++i) data += u16((i / 50) % 2 ? 3000 : 0xF448);
    return "RIFF" + u32(36 + data.size()) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
           u32(sampleRate) + u32(sampleRate * 2) + u16(2) + u16(16) + "data" + u32(data.size()) +
           data;
}

// A PNG of that size, opaque red.
inline std::string pngBytes(int width, int height) {
    engine::Texture t("picture", width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) t.setPixel(x, y, {255, 0, 0, 255});
    return *engine::encodePng(t);
}

}  // namespace engine::test
