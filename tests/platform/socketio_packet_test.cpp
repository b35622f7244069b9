/*
 * Checks the pure text side of the protocol, without any connection. Incoming text goes through
 * DecodeSocketPacket, which splits it into its fields, and then EventFromPacket, which turns an
 * event packet into a name and a payload. DecodeEngineOpen reads the handshake, and the Encode
 * functions build outgoing frames. Each decoder returns an empty result on bad input and gives a
 * reason.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/socketio/SocketIoPacket.h"

using platform::DecodeEngineOpen;
using platform::DecodeSocketPacket;
using platform::EventFromPacket;
using platform::SocketPacketType;
using Json = nlohmann::ordered_json;

namespace {

// Builds arrays nested to the given depth: Nested(2) is [[]].
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

struct GoldenPacket {
    const char* text;
    SocketPacketType type;
    const char* nsp;
    // Empty means that the packet carries no id, which differs from an id of 0.
    std::optional<std::uint64_t> ackId;
    std::uint32_t attachments;
    const char* data;  // compact JSON, or null for no data
};

// GoogleTest finds this by name when it prints the parameter, so a failure shows the packet text
// instead of raw bytes.
void PrintTo(const GoldenPacket& golden, std::ostream* out) {
    *out << golden.text;
}

class SocketPacketGolden : public ::testing::TestWithParam<GoldenPacket> {};

// The text is read from left to right: type, attachment count with a dash, namespace with a comma,
// id, then JSON. So 212["foo"] is type 2 with id 12, and 51-[...] is type 5 with one attachment. A
// missing namespace reads as "/".
TEST_P(SocketPacketGolden, DecodesProtocolExamples) {
    const GoldenPacket& golden = GetParam();
    std::string reason;
    const auto packet = DecodeSocketPacket(golden.text, 1 << 20, &reason);
    ASSERT_TRUE(packet) << golden.text << ": " << reason;
    EXPECT_EQ(packet->type, golden.type);
    EXPECT_EQ(packet->nsp, golden.nsp);
    EXPECT_EQ(packet->ackId, golden.ackId);
    EXPECT_EQ(packet->attachments, golden.attachments);
    if (golden.data) {
        ASSERT_TRUE(packet->data);
        EXPECT_EQ(packet->data->dump(), golden.data);
    } else {
        EXPECT_FALSE(packet->data);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Protocol, SocketPacketGolden,
    ::testing::Values(GoldenPacket{"0", SocketPacketType::Connect, "/", {}, 0, nullptr},
                      GoldenPacket{R"(0{"sid":"wZX3oN0bSVIhsaknAAAI"})",
                                   SocketPacketType::Connect,
                                   "/",
                                   {},
                                   0,
                                   R"({"sid":"wZX3oN0bSVIhsaknAAAI"})"},
                      GoldenPacket{R"(4{"message":"Not authorized"})",
                                   SocketPacketType::ConnectError,
                                   "/",
                                   {},
                                   0,
                                   R"({"message":"Not authorized"})"},
                      GoldenPacket{"1", SocketPacketType::Disconnect, "/", {}, 0, nullptr},
                      GoldenPacket{"1/admin,", SocketPacketType::Disconnect, "/admin", {}, 0, nullptr},
                      GoldenPacket{R"(2["hey","Jude"])", SocketPacketType::Event, "/", {}, 0, R"(["hey","Jude"])"},
                      GoldenPacket{R"(212["foo"])", SocketPacketType::Event, "/", 12, 0, R"(["foo"])"},
                      GoldenPacket{R"(2/admin,13["foo"])", SocketPacketType::Event, "/admin", 13, 0, R"(["foo"])"},
                      GoldenPacket{"312[]", SocketPacketType::Ack, "/", 12, 0, "[]"},
                      GoldenPacket{R"(51-["baz",{"_placeholder":true,"num":0}])",
                                   SocketPacketType::BinaryEvent,
                                   "/",
                                   {},
                                   1,
                                   R"(["baz",{"_placeholder":true,"num":0}])"}));

TEST(SocketPacket, MalformedPacketsAreRefusedWithAReason) {
    // 33 nested arrays, one more than the limit of 32.
    const std::string tooDeep = "2" + Nested(32 + 1);
    // In order: empty text, an unknown type, a type that is no digit, JSON cut short, text after
    // the JSON, a dash without a count, a count without a dash, an id too large for 64 bits, and
    // nesting that is too deep.
    for (const std::string& text : {std::string(), std::string("9"), std::string("x[]"), std::string("2["),
                                    std::string("2[\"a\"]trailing"), std::string("5-[\"a\"]"), std::string("51[\"a\"]"),
                                    std::string("299999999999999999999999[\"a\"]"), tooDeep}) {
        std::string reason;
        EXPECT_FALSE(DecodeSocketPacket(text, 1 << 20, &reason)) << text;
        EXPECT_FALSE(reason.empty()) << text;
    }
}

TEST(SocketPacket, NestingUpToTheDepthLimitIsAccepted) {
    std::string reason;
    // The event's own array is the first level and Nested adds 31, which gives exactly 32.
    const auto packet = DecodeSocketPacket("2[\"e\"," + Nested(32 - 1) + "]", 1 << 20, &reason);
    ASSERT_TRUE(packet) << reason;
}

TEST(SocketPacket, PayloadOverTheSizeLimitIsRefused) {
    std::string reason;
    // The limit counts the JSON without the type digit: ["e","12345"] is 13 characters and just
    // fits, and one more character in the next line is refused.
    EXPECT_TRUE(DecodeSocketPacket(R"(2["e","12345"])", 13, &reason));
    EXPECT_FALSE(DecodeSocketPacket(R"(2["e","123456"])", 13, &reason));
}

TEST(SocketPacket, EventNeedsANonEmptyArrayStartingWithAName) {
    for (const char* text : {"2", "2[]", "2{}", "2[1]", "2\"name\"", "2[\"\"]"}) {
        std::string reason;
        const auto packet = DecodeSocketPacket(text, 1 << 20, &reason);
        // These texts are all well-formed packets, so decoding succeeds; only EventFromPacket
        // objects to their shape. "2" has no data at all, and the last one has an empty name.
        ASSERT_TRUE(packet) << text;
        EXPECT_FALSE(EventFromPacket(*packet, &reason)) << text;
    }
    std::string reason;
    const auto event =
        EventFromPacket(*DecodeSocketPacket(R"(2["res",{"data":"QUJD"},"extra"])", 1 << 20, &reason), &reason);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->name, "res");
    // Only the first argument after the name becomes the payload; "extra" is dropped.
    EXPECT_EQ(event->payload.dump(), R"({"data":"QUJD"})");
    const auto bare = EventFromPacket(*DecodeSocketPacket(R"(2["pong"])", 1 << 20, &reason), &reason);
    ASSERT_TRUE(bare);
    // An event with a name alone is valid and gets a null payload.
    EXPECT_TRUE(bare->payload.is_null());
}

TEST(EngineOpen, ReadsTheHandshakeValues) {
    std::string reason;
    // The upgrades list is not among the values checked here, and its presence must not disturb
    // the others.
    const auto open = DecodeEngineOpen(
        R"({"sid":"lv_VI97HAXpY6yYWAAAC","upgrades":["websocket"],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})",
        &reason);
    ASSERT_TRUE(open) << reason;
    EXPECT_EQ(open->sid, "lv_VI97HAXpY6yYWAAAC");
    EXPECT_EQ(open->pingIntervalMs, 25000u);
    EXPECT_EQ(open->pingTimeoutMs, 20000u);
    EXPECT_EQ(open->maxPayload, 1000000u);
}

TEST(EngineOpen, RefusesHandshakesWithoutUsableValues) {
    // Covers text that is not JSON, JSON that is no object, a missing and an empty sid, and
    // intervals that are zero, a string, negative or far too large for an integer.
    for (const char* text :
         {"", "[]", R"({"pingInterval":1,"pingTimeout":1})", R"({"sid":"","pingInterval":1,"pingTimeout":1})",
          R"({"sid":"a","pingInterval":0,"pingTimeout":1})", R"({"sid":"a","pingInterval":"25000","pingTimeout":1})",
          R"({"sid":"a","pingInterval":-5,"pingTimeout":1})", R"({"sid":"a","pingInterval":1e30,"pingTimeout":1})"}) {
        std::string reason;
        EXPECT_FALSE(DecodeEngineOpen(text, &reason)) << text;
        EXPECT_FALSE(reason.empty());
    }
}

TEST(SocketFrames, EncodeTheDefaultNamespacePackets) {
    Json payload = Json::object();
    payload["z"] = 1;
    payload["a"] = "b";
    // The leading 4 is the Engine.IO message type and the 2 the Socket.IO event type. The keys
    // keep their insertion order, z before a.
    EXPECT_EQ(platform::EncodeEventFrame("req", payload), R"(42["req",{"z":1,"a":"b"}])");
    EXPECT_EQ(platform::EncodeEventFrame("ping", Json::object()), R"(42["ping",{}])");
    EXPECT_EQ(platform::EncodeConnectFrame(), "40");
    EXPECT_EQ(platform::EncodeDisconnectFrame(), "41");
    // Type 43 followed directly by the id 12, with an empty argument list.
    EXPECT_EQ(platform::EncodeAckFrame(12), "4312[]");
}

TEST(SocketFrames, InvalidUtf8InAPayloadIsReplacedNotThrown) {
    const Json payload = {{"name", std::string("bad \xff byte")}};
    std::string frame;
    // By default the JSON library throws when it dumps invalid UTF-8. The encoder must instead put
    // U+FFFD, the bytes EF BF BD, in place of the bad byte and keep the rest of the text.
    ASSERT_NO_THROW(frame = platform::EncodeEventFrame("chat", payload));
    EXPECT_EQ(frame, "42[\"chat\",{\"name\":\"bad \xEF\xBF\xBD byte\"}]");
}

}  // namespace
