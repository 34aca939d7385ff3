/*
 * Turns a resource path into a shared decoded clip. The bytes are fetched first, then the resource
 * cache supplies the clip kept under that path or runs the WAV decoder to make it. Filling a slot
 * goes through the same loading, and failures come back as error results, not as null clips.
 */
#include "foundation/audio/SoundClip.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/media/Wav.h"

engine::Result<std::shared_ptr<const engine::AudioClip>> SoundClip::load(const std::string& path) {
    auto* resources =
        engine::hasCurrentEngine() ? engine::currentEngine().service<engine::Resources>() : nullptr;
    if (!resources) {
        engine::Log::error("SoundClip: no resources to load " + path + " from");
        return engine::Error{"no resources for " + path};
    }
    auto bytes = resources->bytes(path);  // a missing file is logged by the resources
    if (!bytes) return bytes.error();
    std::string failure;
    // "Sounds/ButtonClick" gives "ButtonClick". Without a slash, rfind returns npos and npos + 1
    // wraps to 0, so the whole path becomes the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    auto clip = resources->cached<engine::AudioClip>("clip:" + path, [&] {
        auto decoded = engine::loadWav(**bytes, name);  // logs its own failure
        if (!decoded) {
            failure = decoded.error().message;
            return std::shared_ptr<engine::AudioClip>();
        }
        return *decoded;
    });
    if (!clip) return engine::Error{path + ": " + failure};
    return std::shared_ptr<const engine::AudioClip>(clip);
}

engine::Status SoundClip::assign(std::shared_ptr<const engine::AudioClip>& slot,
                                 std::string_view path) {
    if (path.empty()) {
        slot.reset();
        return {};
    }
    auto clip = load(std::string(path));
    if (!clip) return clip.error();
    // Reached only after a successful load, so a failed one leaves the slot's previous clip in
    // place.
    slot = *clip;
    return {};
}
