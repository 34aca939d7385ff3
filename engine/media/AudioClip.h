#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: interleaved PCM frames, stored as 16-bit integers (what the shipped WAVs
// hold, at half the memory) or as floats (float WAVs and generated tones).
class AudioClip {
  public:
    // `channels` and `sampleRate` are positive; a trailing partial frame is ignored.
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);

    // A mono clip of `seconds` whose sample at time t (seconds from the start) is fn(t).
    static std::shared_ptr<AudioClip> generate(std::string name, double seconds, int sampleRate,
                                               const std::function<float(double t)>& fn);
    // A sine tone; handy for tests and placeholders.
    static std::shared_ptr<AudioClip> tone(std::string name, double seconds, double hz,
                                           float amplitude = 0.5f, int sampleRate = 44100);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::int64_t frames() const { return frames_; }
    double length() const { return static_cast<double>(frames_) / sampleRate_; }
    bool isInt16() const { return isInt16_; }

    // One sample in [-1, 1]; out-of-range frames or channels read as silence.
    float sample(std::int64_t frame, int channel) const;

  private:
    std::string name_;
    std::vector<float> float_;
    std::vector<std::int16_t> int16_;
    bool isInt16_;
    int channels_;
    int sampleRate_;
    std::int64_t frames_;
};

}  // namespace engine
