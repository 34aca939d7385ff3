#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/media/AudioClip.h"

// Shipped clips by resource path ("Sounds/ButtonClick"), decoded from WAV once and shared
// through the resource cache, so that every screen naming a clip holds the same one.
struct SoundClip {
    // The clip at that path of the running engine's resources; a missing or undecodable file
    // is an Error (logged once by the layer that failed).
    static engine::Result<std::shared_ptr<const engine::AudioClip>> load(const std::string& path);

    // Template field form: an empty value clears the clip, anything else must load.
    static engine::Status assign(std::shared_ptr<const engine::AudioClip>& slot,
                                 std::string_view path);
};
