#pragma once

#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {
class AppConfig;
}

// Text encryption of the app's data files: AES-256 in ECB mode with PKCS7 padding, as Base64
// text. The key is the setting "FileStoreKey" of the app's configuration (its 32 UTF-8 bytes);
// files written with one key read only with the same key, so the default never changes.
class DataEncryptor {
  public:
    static constexpr const char* kKeySetting = "FileStoreKey";

    // Registers the key every build shares, so that data files stay readable from release to
    // release.
    static void registerDefaultKey(engine::AppConfig& config);

    // Whether the configured key can encrypt at all (32 characters). The app refuses to start
    // without one, since nothing it saves could be written.
    static engine::Status checkKey();

    // Equal texts give equal results (no initialisation vector); an empty text gives one block.
    // Fails (logged) without a usable key; a caller never stores the text in clear instead.
    static engine::Result<std::string> Encrypt(std::string_view toEncrypt);
    // A text that is not valid Base64 comes back unchanged (so a file of plain XML reads as
    // plain XML); valid Base64 that does not decrypt is an error.
    static engine::Result<std::string> Decrypt(std::string_view toDecrypt);
    // The encrypted text with every "/" replaced by "#", usable as a folder name.
    static engine::Result<std::string> GetEncryptedString(std::string_view toEncrypt);

  private:
    static engine::Result<std::string> key();
};
