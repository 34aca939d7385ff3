/*
 * Keeps the list of current voices and carries them through time, either by advance(), which only
 * moves them, or by mix(), which also renders them. Both step voices with move(), collect the
 * ended ones and pass them to removeEnded(). Each also adds to time_, so using both for the same
 * stretch would count it twice. Public calls take mutex_ themselves; find(), record() and
 * removeEnded() rely on the caller holding it. Events pile up, stamped with time_, until
 * clearEvents().
 */
#include "engine/media/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Trace.h"

namespace engine {

Mixer::SourceId Mixer::newSource() {
    std::lock_guard lock(mutex_);
    return ++nextSource_;
}

Mixer::VoiceId Mixer::start(std::shared_ptr<const AudioClip> clip, SourceId source, float volume,
                            double offset, bool loop) {
    // AudioSourceState reads 0 as having no voice.
    if (!clip) return 0;
    // Traced outside the lock, so that a listener may read the mixer.
    if (Trace::on()) Trace::write("sound: " + clip->name());
    std::lock_guard lock(mutex_);
    // Uses the clip before it is moved below. An offset of the full length still adds a voice,
    // which ends on its next step unless it loops.
    const double t = std::clamp(offset, 0.0, clip->length());
    voices_.push_back({++nextVoice_, source, std::move(clip), volume, t, loop});
    record(MixerEventKind::Start, voices_.back());
    return voices_.back().id;
}

void Mixer::stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](auto& v) { return v.id == voice; });
    // Stopping a voice that has already ended does nothing and leaves no event.
    if (it == voices_.end()) return;
    record(MixerEventKind::Stop, *it);
    voices_.erase(it);
}

void Mixer::pause(VoiceId voice) {
    std::lock_guard lock(mutex_);
    // Only a real change is recorded, so repeated pauses give one event.
    if (Voice* v = find(voice); v && !v->paused) {
        v->paused = true;
        record(MixerEventKind::Pause, *v);
    }
}

void Mixer::unpause(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice); v && v->paused) {
        v->paused = false;
        record(MixerEventKind::Unpause, *v);
    }
}

void Mixer::setVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice); v && v->volume != volume) {
        v->volume = volume;
        record(MixerEventKind::Volume, *v);
    }
}

void Mixer::setLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex_);
    // Takes effect when the voice next reaches its end. Like seek(), it records no event.
    if (Voice* v = find(voice)) v->loop = loop;
}

void Mixer::seek(VoiceId voice, double seconds) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->time = std::clamp(seconds, 0.0, v->clip->length());
}

bool Mixer::has(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return find(voice) != nullptr;
}

// An unknown voice also gives false, so callers pair this with has().
bool Mixer::isPaused(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(voice);
    return v && v->paused;
}

double Mixer::voiceTime(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(voice);
    return v ? v->time : 0;
}

int Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

double Mixer::time() const {
    std::lock_guard lock(mutex_);
    return time_;
}

// Returns a copy, which the caller can walk without the lock.
std::vector<MixerEvent> Mixer::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

void Mixer::clearEvents() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

void Mixer::advance(double dt) {
    if (dt <= 0) return;
    std::lock_guard lock(mutex_);
    time_ += dt;
    // Collected first, because erasing inside the loop would invalidate its iterators.
    std::vector<VoiceId> ended;
    for (Voice& v : voices_)
        if (!v.paused && move(v, dt)) ended.push_back(v.id);
    removeEnded(ended);
}

// Adds every unpaused voice to a zeroed interleaved buffer. Each frame is read before the voice
// moves, so the current position is heard first; a voice that ends midway leaves the rest of the
// block to the others.
void Mixer::mix(float* out, int frames, int channels) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
    std::lock_guard lock(mutex_);
    const double step = 1.0 / outputRate_;
    std::vector<VoiceId> ended;
    for (Voice& v : voices_) {
        if (v.paused) continue;
        bool done = false;
        for (int f = 0; f < frames && !done; ++f) {
            for (int c = 0; c < channels; ++c)
                out[f * channels + c] += v.volume * read(v, v.time, c, channels);
            done = move(v, step);
        }
        if (done) ended.push_back(v.id);
    }
    // Clamped after the whole sum: 0.8 + 0.8 - 0.6 gives 1.0, while clamping after each voice
    // would give 0.4.
    for (int i = 0; i < frames * channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    // Moved on before the removal, so End events carry the time of the block's end.
    time_ += frames * step;
    removeEnded(ended);
}

Mixer::Voice* Mixer::find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void Mixer::record(MixerEventKind kind, const Voice& v) {
    events_.push_back({kind, v.clip->name(), v.source, v.id, time_, v.volume});
}

// Returns true when the voice has ended. A looping clip of 2 seconds at 1.9 moved by 0.3 reaches
// 2.2 and wraps to 0.2; fmod also covers steps longer than the clip. An empty clip ends even when
// looping, since fmod by 0 gives NaN.
bool Mixer::move(Voice& v, double dt) {
    const double length = v.clip->length();
    v.time += dt;
    if (v.time < length) return false;
    if (!v.loop || length <= 0) return true;
    v.time = std::fmod(v.time, length);
    return false;
}

void Mixer::removeEnded(const std::vector<VoiceId>& ended) {
    for (VoiceId id : ended) {
        // The ids were gathered under the same lock, so each is still in the list. Ids stay valid
        // while erasing shifts the voices.
        auto it = std::find_if(voices_.begin(), voices_.end(), [&](auto& v) { return v.id == id; });
        record(MixerEventKind::End, *it);
        voices_.erase(it);
    }
}

float Mixer::read(const Voice& v, double t, int channel, int outChannels) {
    const AudioClip& clip = *v.clip;
    // Linear interpolation between the two clip frames around t.
    const double pos = t * clip.sampleRate();
    // At 0.5 s and 3 frames per second, pos is 1.5: halfway between frames 1 and 2. Past the last
    // frame sample() gives 0, so the end blends towards silence.
    const auto i = static_cast<std::int64_t>(std::floor(pos));
    const auto frac = static_cast<float>(pos - static_cast<double>(i));
    auto at = [&](std::int64_t frame) {
        // Mono goes to every output channel, and mono output averages the clip's first two
        // channels. Otherwise output channels beyond the clip's repeat its last one.
        if (clip.channels() == 1) return clip.sample(frame, 0);
        if (outChannels == 1) return 0.5f * (clip.sample(frame, 0) + clip.sample(frame, 1));
        return clip.sample(frame, std::min(channel, clip.channels() - 1));
    };
    return at(i) + (at(i + 1) - at(i)) * frac;
}

}  // namespace engine
