/*
 * Turns the bytes of a WAVE file into an AudioClip in two stages: loadWav() walks the chunks and
 * remembers the format and the samples, then checkFormat() admits only the layouts that convert()
 * can unpack. The small readers do not check ranges, so the size tests and the order of these
 * stages keep their reads inside the buffer. Float samples stay float, while 8-bit ones are
 * widened to 16.
 */
#include "engine/media/Wav.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMaxSampleRate = 384000;

std::uint16_t u16(std::string_view b, std::size_t at) {
    // Low byte first, whatever the machine's own order: 0x34 0x12 gives 0x1234. Without the
    // unsigned casts a byte of 0x80 or more could be negative and spread its sign over the other
    // byte.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

std::uint32_t u32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(u16(b, at)) | static_cast<std::uint32_t>(u16(b, at + 2))
                                                        << 16;
}

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

std::optional<Format> readFormat(std::string_view chunk) {
    // The fields read here end at byte 16. An extensible chunk shorter than 26 bytes keeps its own
    // tag, which checkFormat() then refuses.
    if (chunk.size() < 16) return std::nullopt;
    Format f{u16(chunk, 0), u16(chunk, 2), u32(chunk, 4), u16(chunk, 12), u16(chunk, 14)};
    // The extensible header names the real format in the first two bytes of its sub-format.
    if (f.tag == kFormatExtensible && chunk.size() >= 26) f.tag = u16(chunk, 24);
    return f;
}

// Returns the reason for refusing the format, or an empty string when convert() can handle it.
std::string checkFormat(const Format& f) {
    if (f.channels != 1 && f.channels != 2) {
        return "unsupported channel count " + std::to_string(f.channels);
    }
    if (f.sampleRate == 0 || f.sampleRate > kMaxSampleRate) {
        return "unsupported sample rate " + std::to_string(f.sampleRate);
    }
    const bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16);
    const bool flt = f.tag == kFormatFloat && f.bits == 32;
    if (!pcm && !flt) {
        return "unsupported encoding (format " + std::to_string(f.tag) + ", " +
               std::to_string(f.bits) + " bits)";
    }
    // For 16-bit stereo this must be 2 * 16 / 8 = 4. convert() divides by the block size, so the
    // match also rules out zero there.
    if (f.blockAlign != f.channels * f.bits / 8) return "block size does not match the format";
    return {};
}

std::shared_ptr<AudioClip> convert(const Format& f, std::string_view data, std::string name) {
    // Whole blocks only: 10 bytes of 16-bit stereo make 2 blocks and so 4 samples, and the last 2
    // bytes are dropped.
    const std::size_t samples = data.size() / f.blockAlign * f.channels;
    if (f.bits == 32) {
        std::vector<float> out(samples);
        for (std::size_t i = 0; i < samples; ++i) {
            std::uint32_t raw = u32(data, i * 4);
            float v;
            std::memcpy(&v, &raw, sizeof v);
            out[i] = std::isfinite(v) ? v : 0.0f;  // one bad sample must not poison the mix
        }
        return std::make_shared<AudioClip>(std::move(name), std::move(out), f.channels,
                                           static_cast<int>(f.sampleRate));
    }
    std::vector<std::int16_t> out(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        out[i] = f.bits == 16
                     ? static_cast<std::int16_t>(u16(data, i * 2))
                     : static_cast<std::int16_t>((static_cast<unsigned char>(data[i]) - 128) * 256);
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(out), f.channels,
                                       static_cast<int>(f.sampleRate));
}

}  // namespace

Result<std::shared_ptr<AudioClip>> loadWav(std::string_view bytes, std::string name) {
    auto fail = [&](const std::string& why) {
        std::string message = "loadWav(\"" + name + "\"): " + why;
        Log::error(message);
        return Error{std::move(message)};
    };
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return fail("not a RIFF/WAVE file");
    }
    std::optional<Format> format;
    std::optional<std::string_view> data;
    // Unknown chunks are skipped, and of repeated ones the last counts. Fewer than 8 bytes at the
    // end cannot hold a chunk header and are ignored.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = u32(bytes, at + 4);
        // The loop condition keeps this subtraction from wrapping below zero, and no sum with a
        // size taken from the file can overflow.
        if (size > bytes.size() - at - 8) {
            return fail("chunk \"" + std::string(id) + "\" runs past the end of the file");
        }
        const std::string_view body = bytes.substr(at + 8, size);
        if (id == "fmt ") {
            format = readFormat(body);
            if (!format) return fail("format chunk too short");
        } else if (id == "data") {
            data = body;
        }
        // A chunk of 5 bytes moves on by 8 + 5 + 1 = 14. If the last chunk lacks its padding byte,
        // the position passes the end and the loop stops.
        at += 8 + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even sizes
    }
    if (!format) return fail("no format chunk");
    if (!data) return fail("no data chunk");
    if (std::string why = checkFormat(*format); !why.empty()) return fail(why);
    return convert(*format, *data, std::move(name));
}

}  // namespace engine
