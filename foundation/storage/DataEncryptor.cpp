/*
 * Turns text into Base64 over AES cipher text and back, with the key fetched anew from the running
 * engine's configuration by each operation that needs it. The first error met goes back to the
 * caller as a Result or Status, which must be tested before the text is used. Encrypt cannot work
 * without a key, while Decrypt asks for one only once its input has proved to be Base64, so plain
 * XML reads even with no usable key.
 */
#include "foundation/storage/DataEncryptor.h"

#include <algorithm>

#include "engine/core/ClassWide.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Crypto.h"
#include "engine/services/AppConfig.h"

namespace {

// The shipped default of "FileStoreKey". Changing it makes every existing child file unreadable.
constexpr const char* kDefaultKey = "02393853199529856432391742152099";
constexpr std::size_t kKeyLength = 32;

engine::Error logged(std::string message) {
    engine::Log::error(message);
    return engine::Error{std::move(message)};
}

}  // namespace

void DataEncryptor::registerDefaultKey(engine::AppConfig& config) {
    config.registerDefault(kKeySetting, kDefaultKey);
}

// The key is looked up on every call, so that nothing keeps it beyond the configuration, and
// is named in no message.
engine::Result<std::string> DataEncryptor::key() {
    engine::AppConfig* config =
        engine::hasCurrentEngine() ? engine::currentEngine().service<engine::AppConfig>() : nullptr;
    if (!config) return logged("DataEncryptor: no app configuration holds the file-store key");
    std::string value = config->get(kKeySetting);
    // size() counts bytes, and AES-256 takes exactly 32 of them (32 x 8 = 256 bits). A setting of
    // 31 ASCII letters and one "é" is 32 characters but 33 bytes in UTF-8, so it is refused.
    if (value.size() != kKeyLength) {
        return logged("DataEncryptor: the setting " + std::string(kKeySetting) +
                      " must be 32 characters long");
    }
    return value;
}

engine::Status DataEncryptor::checkKey() {
    auto k = key();
    if (!k) return k.error();
    return {};
}

engine::Result<std::string> DataEncryptor::Encrypt(std::string_view toEncrypt) {
    auto k = key();
    if (!k) return k.error();
    auto cipher = engine::aes256EcbEncrypt(*k, toEncrypt);
    if (!cipher) return cipher.error();
    return engine::base64Encode(*cipher);
}

engine::Result<std::string> DataEncryptor::Decrypt(std::string_view toDecrypt) {
    std::optional<std::string> cipher = engine::base64Decode(toDecrypt);
    if (!cipher) {
        engine::Log::info("DataEncryptor: the text is not Base64 and is read as it is");
        return std::string(toDecrypt);
    }
    auto k = key();
    if (!k) return k.error();
    auto plain = engine::aes256EcbDecrypt(*k, *cipher);
    if (!plain) return plain.error();  // logged by the cipher
    return std::move(*plain);
}

engine::Result<std::string> DataEncryptor::GetEncryptedString(std::string_view toEncrypt) {
    auto text = Encrypt(toEncrypt);
    if (!text) return text.error();
    // A "/" would split a folder name into two path parts. "#" is no Base64 character, so
    // different texts stay different: "ab/c" becomes "ab#c".
    std::replace(text->begin(), text->end(), '/', '#');
    return std::move(*text);
}
