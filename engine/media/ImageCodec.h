#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/media/Texture.h"

namespace engine {

// Pictures from bytes. A picture that does not decode is logged once at error level and gives
// an Error; the caller gets no texture. WebP failures read "Webp Load Error : " followed by the
// decoder's error name (for example "BitstreamError"). Pictures above kMaxImagePixels are
// refused before any memory is taken for them.
inline constexpr long long kMaxImagePixels = 8192LL * 8192;

Result<std::shared_ptr<Texture>> decodeWebP(std::string_view bytes, std::string name);
Result<std::shared_ptr<Texture>> decodePng(std::string_view bytes, std::string name);
// PNG or WebP, told apart by the file's signature.
Result<std::shared_ptr<Texture>> decodeImage(std::string_view bytes, std::string name);

// The texture as an 8-bit RGBA PNG file.
Result<std::string> encodePng(const Texture& texture);

}  // namespace engine
