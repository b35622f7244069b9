/*
 * Tests AES-CBC encryption and strict Base64, alone and joined as an envelope: text is encrypted,
 * then encoded, and opening reverses both steps. Envelope cases come from a JSON fixture holding
 * one key and IV for all of them. The remaining tests use fixed inputs to pin down the limits on
 * key, IV, text and block length and the exact Base64 spelling accepted. Refusal is reported as an
 * empty optional.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/json/Json.h"
#include "support/Paths.h"

namespace platform {
namespace {

// The known answers the server's tests read as well.
class EnvelopeVectors : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test runs on half-loaded
    // vectors.
    void SetUp() override {
        std::ifstream file(platform_test::FixturesDir() / "envelope.json", std::ios::binary);
        ASSERT_TRUE(file) << "envelope vectors not found under " << platform_test::FixturesDir();
        std::stringstream text;
        text << file.rdbuf();
        ParsedJson parsed = ParseNetworkJson(text.str());
        ASSERT_TRUE(parsed) << parsed.error;
        vectors = std::move(*parsed.value);
        key = vectors["key"].get<std::string>();
        iv = vectors["iv"].get<std::string>();
        // Without these two checks an empty list would let the loops below pass while testing
        // nothing.
        ASSERT_FALSE(vectors["cases"].empty());
        ASSERT_FALSE(vectors["invalid"].empty());
    }

    // Either step may refuse: text that is not valid Base64 never reaches decryption, and both
    // failures look the same to the caller.
    std::optional<std::string> Open(const std::string& base64) {
        const std::optional<std::string> cipher = Base64Decode(base64);
        if (!cipher) return std::nullopt;
        return AesCbcDecrypt(*cipher, key, iv);
    }

    Json vectors;
    std::string key;
    std::string iv;
};

// With key and IV fixed, CBC gives the same bytes each time, so the cipher text can be compared
// exactly. Checking both directions catches a matching mistake in encrypting and decrypting that a
// round trip alone would miss.
TEST_F(EnvelopeVectors, EveryValidCaseEncryptsAndDecryptsToItsKnownAnswer) {
    for (const Json& c : vectors["cases"]) {
        const std::string plain = c["plain"].get<std::string>();
        const std::string cipher = c["cipher"].get<std::string>();
        const std::optional<std::string> sealed = AesCbcEncrypt(plain, key, iv);
        ASSERT_TRUE(sealed) << plain;
        EXPECT_EQ(Base64Encode(*sealed), cipher) << plain;
        EXPECT_EQ(Open(cipher), plain) << cipher;
    }
}

TEST_F(EnvelopeVectors, EveryInvalidCaseIsRefused) {
    for (const Json& c : vectors["invalid"]) {
        EXPECT_EQ(Open(c["cipher"].get<std::string>()), std::nullopt) << c["why"].get<std::string>();
    }
}

TEST_F(EnvelopeVectors, WrongKeyDoesNotOpenTheEnvelope) {
    std::string otherKey = key;
    // Flips one bit and keeps the key's length, so the argument check still passes and decryption
    // really runs.
    otherKey[0] ^= 1;
    const std::string cipher = *Base64Decode(vectors["cases"][0]["cipher"].get<std::string>());
    const std::optional<std::string> opened = AesCbcDecrypt(cipher, otherKey, iv);
    // Compares against the plain text instead of requiring a refusal, because CBC carries no
    // authentication: a wrong key can by chance leave padding that looks valid, and garbage then
    // comes back.
    EXPECT_NE(opened, std::optional<std::string>(vectors["cases"][0]["plain"].get<std::string>()));
}

TEST(Aes, RefusesBadArgumentsExplicitly) {
    const std::string key(32, 'k');
    const std::string iv(16, 'i');
    const std::string sealed = *AesCbcEncrypt("x", key, iv);
    struct Case {
        std::string key, iv;
        AesArgumentError error;
    };
    // Each row spoils one argument and keeps the other valid, using an empty value and the lengths
    // one below and one above the accepted 32-byte key and 16-byte IV.
    const Case cases[] = {{"", iv, AesArgumentError::BadKey},
                          {std::string(31, 'k'), iv, AesArgumentError::BadKey},
                          {std::string(33, 'k'), iv, AesArgumentError::BadKey},
                          {key, "", AesArgumentError::BadIv},
                          {key, std::string(15, 'i'), AesArgumentError::BadIv},
                          {key, std::string(17, 'i'), AesArgumentError::BadIv}};
    for (const Case& c : cases) {
        EXPECT_EQ(CheckAesArguments("x", c.key, c.iv), c.error) << c.key.size() << " " << c.iv.size();
        EXPECT_EQ(AesCbcEncrypt("x", c.key, c.iv), std::nullopt);
        // The cipher text is genuine, so only the bad key or IV can cause the refusal.
        EXPECT_EQ(AesCbcDecrypt(sealed, c.key, c.iv), std::nullopt);
    }
    EXPECT_EQ(CheckAesArguments("", key, iv), AesArgumentError::EmptyText);
    EXPECT_EQ(CheckAesArguments("x", key, iv), AesArgumentError::None);
    // Empty plain text is refused too, although padding could have filled a block for it. Callers
    // cannot seal an empty message.
    EXPECT_EQ(AesCbcEncrypt("", key, iv), std::nullopt);
    EXPECT_EQ(AesCbcDecrypt("", key, iv), std::nullopt);
}

TEST(Aes, RefusesCipherTextThatIsNotWholeBlocks) {
    const std::string key(32, 'k');
    const std::string iv(16, 'i');
    const std::string sealed = *AesCbcEncrypt("a message of some length", key, iv);
    // The 24 characters are padded to the next multiple of 16, giving two blocks. The 31 and 33
    // bytes tried below each miss a block boundary by one.
    ASSERT_EQ(sealed.size(), 32u);
    EXPECT_EQ(AesCbcDecrypt(sealed.substr(0, 31), key, iv), std::nullopt);
    EXPECT_EQ(AesCbcDecrypt(sealed + "x", key, iv), std::nullopt);
    EXPECT_EQ(AesCbcDecrypt(sealed, key, iv), "a message of some length");
}

TEST(Aes, CarriesArbitraryBytes) {
    const std::string key(32, '\0');
    const std::string iv(16, '\xFF');
    // The explicit length is needed: without it the string would end at the leading zero byte and
    // be empty, which encryption refuses.
    const std::string bytes("\0\x01\xFE\xFF\0", 5);
    EXPECT_EQ(AesCbcDecrypt(*AesCbcEncrypt(bytes, key, iv), key, iv), bytes);
}

// Both fields are zero-terminated, so a row cannot hold a zero byte in its data.
struct Base64Case {
    const char* bytes;
    const char* text;
};

TEST(Base64, EncodesAndDecodesTheStandardTable) {
    const Base64Case cases[] = {{"", ""},
                                {"f", "Zg=="},
                                {"fo", "Zm8="},
                                {"foo", "Zm9v"},
                                {"foob", "Zm9vYg=="},
                                {"fooba", "Zm9vYmE="},
                                {"foobar", "Zm9vYmFy"},
                                {"\xFB\xFF\xBF", "+/+/"}};
    // The last row reaches the two final symbols of the alphabet: FB FF BF splits into the six-bit
    // groups 62, 63, 62, 63, which is "+/+/".
    for (const Base64Case& c : cases) {
        EXPECT_EQ(Base64Encode(c.bytes), c.text);
        EXPECT_EQ(Base64Decode(c.text), std::string(c.bytes)) << c.text;
    }
}

// Covers missing, excess and misplaced padding, whitespace, and the URL-safe "-" and "_". The last
// two have leftover bits that are not zero: "Zh==" would decode to the same byte as "Zg==", and
// accepting both would give one value two spellings.
TEST(Base64, RefusesAnythingButStrictStandardText) {
    for (const char* text : {"Zg=", "Zg", "Z", "Zm9vYg==\n", "Zm9v\nYmFy", "Zm9v YmFy", " Zm9v", "Zm9v\r\n",
                             "Zg==Zg==", "Z===", "====", "Zm=v", "Zm9-", "Zm9_", "Zm9v!", "Zh==", "Zm9="}) {
        EXPECT_EQ(Base64Decode(text), std::nullopt) << '"' << text << '"';
    }
    // The length of 8 keeps the four zero bytes in view and is a multiple of 4, so the bytes
    // themselves must be refused. As a plain C string this would be just "Zm9v", which is valid.
    EXPECT_EQ(Base64Decode(std::string_view("Zm9v\0\0\0\0", 8)), std::nullopt);
}

}  // namespace
}  // namespace platform
