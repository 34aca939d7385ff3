/*
 * Reads numbers from object names, fills and indexes clip lists, and plays delayed notes or adds
 * effect copies for the instrument panels. A missing digit or an out-of-range number gives an
 * empty result, so the caller picks the fallback, while a clip that fails to load ends the fill
 * with an error.
 */
#include "music/instruments/InstrumentSupport.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/media/AudioSource.h"
#include "foundation/audio/SoundClip.h"

namespace instruments {

std::optional<int> digitAt(std::string_view name, size_t index) {
    if (index >= name.size()) return std::nullopt;
    const char c = name[index];
    if (c < '0' || c > '9') return std::nullopt;
    return c - '0';
}

engine::Status assignClips(ClipList& clips, std::string_view paths) {
    clips.clear();
    if (paths.empty()) return {};
    for (const std::string& path : engine::parse::splitList(paths, ';')) {
        auto clip = SoundClip::load(path);
        // Clips loaded before the failure stay in the list: for "a;b;c" with b failing, only a is
        // left.
        if (!clip) return clip.error();
        clips.push_back(*clip);
    }
    return {};
}

std::shared_ptr<const engine::AudioClip> clipAt(const ClipList& clips, long long number) {
    // The sign is tested before the cast, as -1 turned into a size_t would be a huge index.
    if (number < 0 || number >= static_cast<long long>(clips.size())) return nullptr;
    return clips[static_cast<size_t>(number)];
}

engine::Co playOneShotAfter(engine::Ref<engine::AudioSource> source,
                            std::shared_ptr<const engine::AudioClip> clip, double delay) {
    co_await engine::waitForSeconds(delay);
    // The source is resolved after the wait, because it may have gone in the meantime; the note is
    // then dropped.
    if (engine::AudioSource* s = source.get()) s->playOneShot(clip);
}

engine::Object* spawnCopy(const std::string& templatePath, engine::Object& parent,
                          engine::Vec3 anchored) {
    if (templatePath.empty()) return nullptr;
    auto made = parent.engine().templates().instantiate(templatePath, &parent);
    if (!made) return nullptr;  // the loader logged why
    engine::Object* copy = *made;
    copy->transform().anchoredPosition = {anchored.x, anchored.y};
    copy->transform().localPosition.z = anchored.z;
    copy->setActive(true);
    return copy;
}

void OnceLog::error(const std::string& message) {
    // insert gives false for a text already in the set, so a repeat ends here.
    if (!logged_.insert(message).second) return;
    engine::Log::error(message);
}

}  // namespace instruments
