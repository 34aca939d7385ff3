#include "engine/io/Crypto.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

const std::string kDigitsKey = "12345678901234567890123456789012";
const std::string kLettersKey = "abcdefghijklmnopqrstuvwxyzABCDEF";

// Expected cipher texts made on the command line with OpenSSL 3.0, for example:
//   printf '%s' '0123456789abcdef' | openssl enc -aes-256-ecb -nosalt -base64 -A
//     -K 3132333435363738393031323334353637383930313233343536373839303132
// (one command line; the -K value is the hex of the key's 32 bytes).
struct KnownAnswer {
    const std::string& key;
    const char* plain;
    const char* cipherBase64;
};

const KnownAnswer kKnownAnswers[] = {
    {kDigitsKey, "", "QZirQIFIfCE6HIK8QErXyA=="},
    {kLettersKey, "", "PxJ7gdsC1H2K993qbKfijg=="},
    {kDigitsKey, "0123456789abcdef", "BY1wZOT9JPljcE5qNjw9cUGYq0CBSHwhOhyCvEBK18g="},
    {kLettersKey, "0123456789abcdef", "1WSRyJoircSmivYBAsg6gz8Se4HbAtR9ivfd6myn4o4="},
    {kDigitsKey, "नमस्ते दुनिया! यह एक परीक्षण है।",
     "/RofKvhQ6vlVlX55eaEkVsB2P9QFZUV/DDNWOCiEqjYDeah6h6FtBNLqkCYJiL+Nn27MIhdwwbhtwMMzFc5fGefC9sYB"
     "tL6w49m/hxnkl/5JAswF43T1M4g2DRAncsIJ"},
    {kLettersKey, "नमस्ते दुनिया! यह एक परीक्षण है।",
     "3rR7JTRCz0gZvMfIQTn8hcHa5UWWWM6jbQrc2Id1l2RvuAQouoP/1RmzygFZeFV7BSk30UIj5d7OJq0Y+TAKC0dj"
     "z4LBrB4FNAt71ocwmMf64DM2GjDKjtoBgiTkVKjm"},
    {kDigitsKey, "<UserData><Child name=\"A\" /></UserData>",
     "gmNKNqif0FMqhXCrUCjhKXapCgCoJSNjoizcxzoEQPj5kzRizxmZSVAIsopw65M4"},
};

TEST(Crypto, AesMatchesKnownAnswersBothWays) {
    for (const KnownAnswer& answer : kKnownAnswers) {
        SCOPED_TRACE(answer.plain);
        auto cipher = aes256EcbEncrypt(answer.key, answer.plain);
        ASSERT_TRUE(cipher) << cipher.error().message;
        EXPECT_EQ(base64Encode(*cipher), answer.cipherBase64);

        auto decoded = base64Decode(answer.cipherBase64);
        ASSERT_TRUE(decoded);
        auto plain = aes256EcbDecrypt(answer.key, *decoded);
        ASSERT_TRUE(plain) << plain.error().message;
        EXPECT_EQ(*plain, answer.plain);
    }
}

TEST(Crypto, AesRoundTripsEveryLengthAroundTheBlockSize) {
    std::string plain;
    for (int length = 0; length <= 48; ++length) {
        auto cipher = aes256EcbEncrypt(kDigitsKey, plain);
        ASSERT_TRUE(cipher);
        // PKCS7 always pads, so a whole block of plain text gains one more block.
        EXPECT_EQ(cipher->size(), (plain.size() / 16 + 1) * 16);
        EXPECT_EQ(aes256EcbDecrypt(kDigitsKey, *cipher).value(), plain);
        plain += static_cast<char>(0xA0 + length);
    }
}

TEST(Crypto, AesRefusesBadKeysAndBadCipherTexts) {
    const std::string cipher = aes256EcbEncrypt(kDigitsKey, "0123456789abcdef").value();
    // The first block alone decrypts to "0123456789abcdef", whose last byte is no padding.
    const std::string withoutPaddingBlock = cipher.substr(0, 16);
    struct Case {
        const char* name;
        std::string key;
        std::string input;
        bool encrypt;
    };
    const Case cases[] = {
        {"short key", kDigitsKey.substr(0, 31), "plain", true},
        {"long key", kDigitsKey + "3", "plain", true},
        {"empty key", "", "plain", true},
        {"short key on decrypt", kDigitsKey.substr(0, 16), cipher, false},
        {"empty cipher", kDigitsKey, "", false},
        {"partial block", kDigitsKey, cipher.substr(0, 20), false},
        {"bad padding", kDigitsKey, withoutPaddingBlock, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto result =
            c.encrypt ? aes256EcbEncrypt(c.key, c.input) : aes256EcbDecrypt(c.key, c.input);
        EXPECT_FALSE(result);
        EXPECT_EQ(log.errorCount(), 1);
        EXPECT_FALSE(log.contains(kDigitsKey.substr(0, 16)));
    }
}

TEST(Crypto, Base64RoundTripsAndMatchesTheStandardAlphabet) {
    const std::pair<std::string, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xfb\xff\xbf", 3), "+/+/"},
        {std::string("\0\0", 2), "AAA="},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(base64Encode(bytes), text);
        EXPECT_EQ(base64Decode(text), bytes) << text;
    }
}

TEST(Crypto, Base64RefusesInvalidText) {
    const char* cases[] = {
        "Zg",         // not a multiple of 4
        "Zm9vY",      // not a multiple of 4
        "Zm9v\n",     // line break
        "Zm 9v",      // space
        "Zm9v YmFy",  // space between quads
        "Zm-v",       // URL-safe alphabet
        "Zm_v",       // URL-safe alphabet
        "Zm9\xC3",    // non-ASCII byte
        "=Zm9",       // padding first
        "Zg=a",       // padding before data
        "Z===",       // three padding characters
        "====",       // only padding
        "Zg==Zm9v",   // padding in the middle
        "Zh==",       // non-zero bits under the padding
        "Zm9=",       // non-zero bits under the padding
        "<UserData />",
    };
    for (const char* text : cases) {
        EXPECT_EQ(base64Decode(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace engine
