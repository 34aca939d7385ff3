/*
 * Turns byte strings into AES-256 cipher text or Base64 text and back. Both cipher calls run
 * through one helper that checks the sizes, drives OpenSSL's init, update and final steps in that
 * order, and logs a failure before returning it. The Base64 pair shares one alphabet: the encoder
 * indexes it, the decoder uses a table inverted from it at compile time, and a refused text gives
 * nullopt without a log entry. No state is kept between calls.
 */
#include "engine/io/Crypto.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kBlockBytes = 16;

Error logged(std::string message) {
    Log::error(message);
    return Error{std::move(message)};
}

// Lets unique_ptr release the context, so that the early returns in aes256Ecb need no cleanup of
// their own.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

Result<std::string> aes256Ecb(std::string_view key, std::string_view input, bool encrypt) {
    const char* action = encrypt ? "AES-256 encryption" : "AES-256 decryption";
    if (key.size() != kKeyBytes) {
        return logged(std::string(action) + " failed: the key must be 32 bytes, not " +
                      std::to_string(key.size()));
    }
    // PKCS7 adds 1 to 16 bytes, so even an empty plain text encrypts to one block. A valid cipher
    // text is therefore never empty and its length is a multiple of 16.
    if (!encrypt && (input.empty() || input.size() % kBlockBytes != 0)) {
        return logged(std::string(action) + " failed: " + std::to_string(input.size()) +
                      " bytes are not whole 16-byte blocks");
    }
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, keyBytes, nullptr,
                                      encrypt ? 1 : 0) != 1) {
        return logged(std::string(action) + " failed: cannot set up the cipher");
    }
    // PKCS7 padding is OpenSSL's default for block ciphers.
    std::string output(input.size() + kBlockBytes, '\0');
    // The spare block in `output` is room for the padding: 16 bytes of plain text become 32, while
    // 5 become 16.
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context.get(), out, &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1) {
        return logged(std::string(action) + " failed");
    }
    // Must write behind what the update step wrote. When encrypting it emits the padded last
    // block; when decrypting it checks the padding and drops it. `last` counts this step's bytes
    // alone, so the true length is the sum of both counts.
    if (EVP_CipherFinal_ex(context.get(), out + written, &last) != 1) {
        return logged(std::string(action) + " failed: " +
                      (encrypt ? std::string("cannot finish") : std::string("bad padding")));
    }
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of each Base64 character; -1 for everything else.
constexpr std::array<int, 256> decodeTable() {
    std::array<int, 256> table{};
    // -1 marks a character as invalid because 0 is a real value, that of the first letter.
    for (int& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

}  // namespace

Result<std::string> aes256EcbEncrypt(std::string_view key, std::string_view plain) {
    return aes256Ecb(key, plain, true);
}

Result<std::string> aes256EcbDecrypt(std::string_view key, std::string_view cipher) {
    return aes256Ecb(key, cipher, false);
}

std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts keep a byte of 0x80 or more from sign-extending and overwriting the bits of
        // its neighbours.
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes remain and are padded with zero bits. "M" (0x4D) gives v = 0x4D0000,
        // whose top sextets are 19 and 16, hence "TQ==".
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    static constexpr std::array<int, 256> kTable = decodeTable();
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool lastQuad = i + 4 == text.size();
        // "=" may stand only as the last one or two characters of the text.
        const int padding = !lastQuad ? 0 : text[i + 3] != '=' ? 0 : text[i + 2] == '=' ? 2 : 1;
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            int sextet = 0;
            // Padding places count as 0 without a lookup. An "=" anywhere else is looked up, finds
            // -1 and is refused.
            if (k < 4 - padding) {
                sextet = kTable[static_cast<unsigned char>(text[i + k])];
                if (sextet < 0) return std::nullopt;
            }
            v = v << 6 | static_cast<unsigned>(sextet);
        }
        // Bits under the padding must be zero, so that each byte string has one encoding.
        if ((padding == 1 && (v & 0xFF) != 0) || (padding == 2 && (v & 0xFFFF) != 0)) {
            return std::nullopt;
        }
        // "TQ==" has v = 0x4D0000 and padding 2, so just the byte "M" comes out. "TR==" has v =
        // 0x4D1000 and was refused by the check above.
        out += static_cast<char>(v >> 16 & 0xFF);
        if (padding < 2) out += static_cast<char>(v >> 8 & 0xFF);
        if (padding < 1) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

}  // namespace engine
