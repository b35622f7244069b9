// The envelope against the known answers shared with the server: every valid case seals to its cipher text and
// opens back to its plain text; every invalid cipher text is dropped by the link with no event and no state change.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "LinkWorld.h"
#include "net/Envelope.h"
#include "net/SocketHandler.h"

using link_test::EnvelopeVectors;
using link_test::LinkWorld;

// The cases reach the envelope by two routes: directly, through Envelope and the AES calls of
// SocketHandler with the shared key and iv, and through a LinkWorld whose scripted socket delivers
// "res" events to a running link. A text that cannot be opened comes back from Envelope as an
// empty optional, while the AES calls throw std::invalid_argument on an empty argument. The two
// loops over the vectors first assert that the list is not empty, because a loop over nothing
// would pass without checking anything.
TEST(Envelope, KnownAnswersSealAndOpenBothWays) {
    const EnvelopeVectors& v = EnvelopeVectors::Get();
    ASSERT_FALSE(v.cases.empty());
    for (const auto& c : v.cases) {
        const std::string plain = c.at("plain").get<std::string>();
        const std::string cipher = c.at("cipher").get<std::string>();
        // value_or turns a failed seal into an ordinary mismatch, so the remaining vectors are
        // still compared; value() would throw and end the loop.
        EXPECT_EQ(Envelope::SealText(plain, v.key, v.iv).value_or("?"), cipher) << plain;
        EXPECT_EQ(Envelope::OpenText(cipher, v.key, v.iv).value_or("?"), plain) << cipher;
        EXPECT_EQ(SocketHandler::AESEncrypt(plain, v.key, v.iv), cipher);
        EXPECT_EQ(SocketHandler::AESDecrypt(cipher, v.key, v.iv), plain);
    }
}

TEST(Envelope, InvalidCipherTextsDoNotOpen) {
    const EnvelopeVectors& v = EnvelopeVectors::Get();
    ASSERT_FALSE(v.invalid.empty());
    for (const auto& c : v.invalid) {
        const std::string cipher = c.at("cipher").get<std::string>();
        EXPECT_FALSE(Envelope::OpenText(cipher, v.key, v.iv).has_value()) << c.at("why").get<std::string>();
        EXPECT_FALSE(Envelope::Open({{"data", cipher}}, v.key, v.iv).has_value()) << c.at("why").get<std::string>();
    }
}

TEST(Envelope, AesCallsNameTheArgumentThatIsMissing) {
    const EnvelopeVectors& v = EnvelopeVectors::Get();
    struct Case {
        std::string text, key, iv;
        bool decrypt;
        std::string named;
    };
    // An empty iv is reported as "Key", just like an empty key, so callers cannot tell the two
    // apart by the message.
    const Case cases[] = {
        {"", v.key, v.iv, false, "plainText"}, {"x", "", v.iv, false, "Key"},   {"x", v.key, "", false, "Key"},
        {"", v.key, v.iv, true, "cipherText"}, {"QUJD", "", v.iv, true, "Key"}, {"QUJD", v.key, "", true, "Key"},
    };
    for (const Case& c : cases) {
        try {
            if (c.decrypt) {
                SocketHandler::AESDecrypt(c.text, c.key, c.iv);
            } else {
                SocketHandler::AESEncrypt(c.text, c.key, c.iv);
            }
            ADD_FAILURE() << "no error for " << c.named;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), c.named);
        }
    }
}

TEST(Envelope, OpenedTextMustBeOneJsonObjectWithinTheDepthLimit) {
    const EnvelopeVectors& v = EnvelopeVectors::Get();
    // The brackets balance, so the text is valid JSON and nothing but its depth can get it
    // refused: 40 arrays inside one object make 41 levels.
    std::string deep;
    for (int i = 0; i < 40; ++i) deep += "[";
    for (int i = 0; i < 40; ++i) deep += "]";
    for (const std::string& plain : {std::string("[1,2]"), std::string("not json"), "{\"en\":" + deep + "}"}) {
        const std::string sealed = Envelope::SealText(plain, v.key, v.iv).value();
        EXPECT_FALSE(Envelope::Open({{"data", sealed}}, v.key, v.iv).has_value()) << plain;
    }
    const std::string sealed = Envelope::SealText(R"({"en":"CO"})", v.key, v.iv).value();
    // Cipher text that arrives wrapped in an extra pair of quotes opens to the same object as the
    // bare text.
    EXPECT_EQ(Envelope::Open({{"data", "\"" + sealed + "\""}}, v.key, v.iv).value().dump(), R"({"en":"CO"})");
}

TEST(Envelope, TheLinkDropsWhatDoesNotOpenWithoutChangingItsState) {
    LinkWorld game;
    game.StartUpToLink();
    int raised = 0;
    SocketHandler::OnSocketResponse.Clear();
    SocketHandler::OnSocketResponse.Subscribe(CricketEventHandlerKey::Tagged(&raised, &raised),
                                              [&raised](const platform::Json&) { ++raised; });
    game.Open();
    ASSERT_EQ(SocketHandler::Inst->socketState, SocketState::SignUp);
    for (const auto& c : EnvelopeVectors::Get().invalid) game.socket().InjectEvent("res", {{"data", c.at("cipher")}});
    // These two payloads carry no "data" field, so they must be dropped before there is any text
    // to decipher.
    game.socket().InjectEvent("res", platform::Json::object());
    game.socket().InjectEvent("res", platform::Json::array());
    game.Step();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(SocketHandler::Inst->socketState, SocketState::SignUp);
    // A good message at the end shows that the subscription was alive all along, so the zero above
    // means dropped messages and not a deaf counter.
    game.Receive({{"en", "CO"}});
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(SocketHandler::Inst->socketState, SocketState::Running);
}
