/*
 * Checks encryption against fixed cipher texts, then its behaviour on bad input and unusable keys.
 * The key comes from the configuration that the StoreRun sets up, so a test changes it through
 * run.config and the next static call uses the new one. Failures come back as empty results with a
 * logged error, whereas text that is not base64 is returned as it was given.
 */
#include "foundation/storage/DataEncryptor.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/foundation/storage/StoreRun.h"

namespace {

constexpr const char* kShippedKey = "02393853199529856432391742152099";

class DataEncryptorTest : public ::testing::Test {
  protected:
    testsupport::TempDir home;
    // Must be declared after home, whose path it takes. Members are destroyed in reverse order, so
    // the run ends before the folder's owner does.
    storetest::StoreRun run{home.path()};
};

// The stored format must match the standard tool, so that files can be checked by hand:
//   printf '%s' "$text" | openssl enc -aes-256-ecb -nosalt -base64 -A -K
//   3032333933383533313939353239383536343332333931373432313532303939
// (the hex of the shipped key's 32 ASCII digits).
TEST_F(DataEncryptorTest, MatchesOpensslWithTheShippedKey) {
    struct Case {
        std::string plain;
        std::string base64;
    };
    // Padding fills up 16-byte blocks. "Child 1" has 7 bytes and becomes one block, 24 base64
    // characters; a text of exactly 16 bytes gains a whole extra block, giving 32 bytes and 44
    // characters.
    const Case cases[] = {
        {"", "XKD3d18a10PZP2beusByNA=="},  // one block of padding
        {"Child 1", "z0bMek2HsuqHcQXEmNZoHw=="},
        {"0123456789abcdef", "dA2gdp4kIm3zgM6U6o/tc1yg93dfGtdD2T9m3rrAcjQ="},  // a whole block
        {"\xE0\xA4\x86\xE0\xA4\xB0\xE0\xA4\xB5", "bbwBwuimf+MpqNAD0wxQTA=="},  // a Hindi name
        {"<UserData>\n\t<StudentName Name=\"Child 1\" IsActive=\"true\" />\n</UserData>\n",
         "QhPNWQ/Swi4sAOL/VcpSGyEbSZJpVWDaoJwvAAPfHNT3hgGryu3yqbJWA9LxzWefDuga+qaFrA1eWPrRMNLBJ/"
         "204c8qnq7zTwU9/arqtBM="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        auto encrypted = DataEncryptor::Encrypt(c.plain);
        ASSERT_TRUE(encrypted);
        EXPECT_EQ(*encrypted, c.base64);
        EXPECT_EQ(*DataEncryptor::Encrypt(c.plain), *encrypted);  // no initialisation vector
        auto decrypted = DataEncryptor::Decrypt(c.base64);
        ASSERT_TRUE(decrypted);
        EXPECT_EQ(*decrypted, c.plain);
    }
}

TEST_F(DataEncryptorTest, TextThatIsNotBase64ComesBackUnchanged) {
    engine::LogCapture log;
    // The last text has base64 letters throughout, and its newline alone makes it count as plain
    // text.
    for (const char* text : {"<ChildUser />", "plain words", "QUJD\n"}) {
        auto result = DataEncryptor::Decrypt(text);
        ASSERT_TRUE(result) << text;
        EXPECT_EQ(*result, text);
    }
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(DataEncryptorTest, Base64ThatDoesNotDecryptIsAnError) {
    engine::LogCapture log;
    // Encrypted under the default key before the setting changes, so decrypting it below uses the
    // wrong key.
    const std::string wrongPadding = *DataEncryptor::Encrypt("Child 1");
    run.config->set(DataEncryptor::kKeySetting, "99999999999999999999999999999999");
    // "AAAA" is well-formed base64 but holds three bytes, less than one cipher block.
    for (const std::string& text : {std::string("AAAA"), std::string(""), wrongPadding}) {
        EXPECT_FALSE(DataEncryptor::Decrypt(text)) << text;
    }
    EXPECT_GE(log.errorCount(), 3);
}

TEST_F(DataEncryptorTest, TheKeyIsTheConfiguredSetting) {
    run.config->set(DataEncryptor::kKeySetting, "11111111112222222222333333333344");
    auto encrypted = DataEncryptor::Encrypt("Child 1");
    ASSERT_TRUE(encrypted);
    // The same text under the default key gives this value, so a difference shows that the setting
    // was used.
    EXPECT_NE(*encrypted, "z0bMek2HsuqHcQXEmNZoHw==");
    EXPECT_EQ(*DataEncryptor::Decrypt(*encrypted), "Child 1");
}

TEST_F(DataEncryptorTest, AnUnusableKeyFailsAndIsNeverLogged) {
    engine::LogCapture log;
    // 31 characters, one short of the 32 that the cipher's key needs.
    const std::string shortKey = "1234567890123456789012345678901";
    run.config->set(DataEncryptor::kKeySetting, shortKey);
    EXPECT_FALSE(DataEncryptor::Encrypt("Child 1"));
    EXPECT_FALSE(DataEncryptor::Decrypt("z0bMek2HsuqHcQXEmNZoHw=="));
    EXPECT_FALSE(DataEncryptor::GetEncryptedString("None"));
    EXPECT_GT(log.errorCount(), 0);
    EXPECT_FALSE(log.contains(shortKey));

    run.config->set(DataEncryptor::kKeySetting, kShippedKey);
    ASSERT_TRUE(DataEncryptor::Encrypt("Child 1"));
    EXPECT_FALSE(log.contains(kShippedKey));
}

// Base64 uses "/", which would split a folder name into two path levels. The "#" written in its
// place is not a base64 character, so the two cannot be confused.
TEST_F(DataEncryptorTest, EncryptedFolderNamesHaveNoSlash) {
    // Search names until one's cipher text holds "/", so that the replacement is exercised.
    bool sawReplacement = false;
    for (int i = 0; i < 200; ++i) {
        const std::string name = "folder" + std::to_string(i);
        const std::string plain = *DataEncryptor::Encrypt(name);
        const std::string folder = *DataEncryptor::GetEncryptedString(name);
        EXPECT_EQ(folder.find('/'), std::string::npos);
        if (plain.find('/') != std::string::npos) {
            sawReplacement = true;
            std::string expected = plain;
            std::replace(expected.begin(), expected.end(), '/', '#');
            EXPECT_EQ(folder, expected);
        }
    }
    // Without this, a run in which no name gave a slash would pass with the replacement unchecked.
    EXPECT_TRUE(sawReplacement);
}

}  // namespace
