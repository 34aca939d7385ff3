#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/media/AudioClip.h"

namespace engine {

// Decodes a RIFF/WAVE file: PCM 8-bit (unsigned) or 16-bit, or IEEE float 32-bit, mono or
// stereo (also inside the extensible format header). Anything else, or a file cut short, is
// an Error, logged once.
Result<std::shared_ptr<AudioClip>> loadWav(std::string_view bytes, std::string name);

}  // namespace engine
