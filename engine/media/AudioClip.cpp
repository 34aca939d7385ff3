/*
 * Holds samples in either a float or a 16-bit vector and reads both as floats through sample(),
 * which chooses by isInt16_. The constructors derive the frame count once, and generate() fills a
 * mono float clip from a function of time, which tone() supplies as a sine.
 */
#include "engine/media/AudioClip.h"

#include <cmath>
#include <numbers>

namespace engine {

// The count comes from the member, since the parameter has been moved from by then; float_ must
// stay declared before frames_. Five stereo samples give 2 frames.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)),
      float_(std::move(samples)),
      isInt16_(false),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(static_cast<std::int64_t>(float_.size()) / channels) {}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels,
                     int sampleRate)
    : name_(std::move(name)),
      int16_(std::move(samples)),
      isInt16_(true),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(static_cast<std::int64_t>(int16_.size()) / channels) {}

std::shared_ptr<AudioClip> AudioClip::generate(std::string name, double seconds, int sampleRate,
                                               const std::function<float(double t)>& fn) {
    // A negative duration gives an empty clip.
    const auto frames = static_cast<std::size_t>(std::llround(std::max(seconds, 0.0) * sampleRate));
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) samples[i] = fn(static_cast<double>(i) / sampleRate);
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), 1, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::tone(std::string name, double seconds, double hz,
                                           float amplitude, int sampleRate) {
    return generate(std::move(name), seconds, sampleRate, [&](double t) {
        return amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * t));
    });
}

float AudioClip::sample(std::int64_t frame, int channel) const {
    if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0;
    // Frame 3, channel 1 of a stereo clip is element 7.
    const auto i = static_cast<std::size_t>(frame * channels_ + channel);
    // Maps -32768 to exactly -1 and 32767 to just under 1.
    if (isInt16_) return static_cast<float>(int16_[i]) / 32768.0f;
    return float_[i];
}

}  // namespace engine
