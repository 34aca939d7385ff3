#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/media/AudioClip.h"

namespace engine {
class AudioSource;
class Component;
class Object;
}  // namespace engine

using ClipList = std::vector<std::shared_ptr<const engine::AudioClip>>;

// The pieces every instrument of the music room shares: numbers read from object names, clip
// lists of the templates, the next-frame note and the particle copies.
namespace instruments {

// The decimal digit at `index` of `name`; none when the name is too short or the character
// is not a digit.
std::optional<int> digitAt(std::string_view name, size_t index);

// Template field form of a clip list: resource paths separated by ';' ("" is an empty list).
engine::Status assignClips(ClipList& clips, std::string_view paths);

// The clip at `number`, or none when the number is negative or past the list.
std::shared_ptr<const engine::AudioClip> clipAt(const ClipList& clips, long long number);

// Waits `delay` seconds (0: the next frame) and plays the clip once, as a one-shot, so notes
// overlap. Each play carries its own clip: two notes entered in one frame both sound, in order.
engine::Co playOneShotAfter(engine::Ref<engine::AudioSource> source,
                            std::shared_ptr<const engine::AudioClip> clip, double delay);

// A copy of an effect template under `parent` at its anchored 3D position, shown. The copies
// carry their own end (a DestroyObject in the template), so they never pile up. None, logged,
// when the template does not load.
engine::Object* spawnCopy(const std::string& templatePath, engine::Object& parent,
                          engine::Vec3 anchored);

// Logs each fault once: a key with a bad name would otherwise log at every touch. The messages
// name their object, so every faulty object of a panel is named once.
class OnceLog {
  public:
    void error(const std::string& message);

  private:
    std::set<std::string> logged_;
};

}  // namespace instruments
