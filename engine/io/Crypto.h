#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// AES-256 in ECB mode with PKCS7 padding, the stored format of the app's data files. The key is
// exactly 32 bytes. Failures are logged without any key material.
Result<std::string> aes256EcbEncrypt(std::string_view key, std::string_view plain);
// Fails on a cipher text that is not whole 16-byte blocks or whose padding is wrong.
Result<std::string> aes256EcbDecrypt(std::string_view key, std::string_view cipher);

// Standard alphabet with "=" padding, no line breaks.
std::string base64Encode(std::string_view bytes);
// Strict: nullopt for a length that is not a multiple of 4, a character outside the alphabet
// (line breaks and spaces included), misplaced padding or non-zero bits under the padding.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace engine
