#include <gtest/gtest.h>

#include "platform/socketio/SocketIoAddress.h"

using platform::SocketIoAddress;

namespace {

struct AddressCase {
    const char* url;
    bool secure;
    const char* host;
    std::uint16_t port;
    const char* target;
};

void PrintTo(const AddressCase& c, std::ostream* out) {
    *out << c.url;
}

class SocketIoAddressParse : public ::testing::TestWithParam<AddressCase> {};

TEST_P(SocketIoAddressParse, ReadsSchemeHostPortAndTarget) {
    const AddressCase& c = GetParam();
    std::string reason;
    const auto address = SocketIoAddress::Parse(c.url, &reason);
    ASSERT_TRUE(address) << c.url << ": " << reason;
    EXPECT_EQ(address->secure, c.secure);
    EXPECT_EQ(address->host, c.host);
    EXPECT_EQ(address->port, c.port);
    EXPECT_EQ(address->target, c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, SocketIoAddressParse,
    ::testing::Values(
        AddressCase{"wss://game.example:7443/socket.io/?EIO=4&transport=websocket", true, "game.example", 7443,
                    "/socket.io/?EIO=4&transport=websocket"},
        AddressCase{"wss://127.0.0.1:7443", true, "127.0.0.1", 7443, "/socket.io/?EIO=4&transport=websocket"},
        AddressCase{"wss://game.example", true, "game.example", 443, "/socket.io/?EIO=4&transport=websocket"},
        AddressCase{"ws://localhost:8080/socket.io/", false, "localhost", 8080,
                    "/socket.io/?EIO=4&transport=websocket"},
        AddressCase{"wss://h:1/socket.io/?EIO=4", true, "h", 1, "/socket.io/?EIO=4&transport=websocket"},
        AddressCase{"wss://h:1/custom/?token=abc", true, "h", 1, "/custom/?token=abc&EIO=4&transport=websocket"},
        AddressCase{"wss://[::1]:9000/socket.io/", true, "::1", 9000, "/socket.io/?EIO=4&transport=websocket"}));

TEST(SocketIoAddress, RefusesMalformedAddresses) {
    for (const char* url : {"", "https://h:1/", "wss://", "wss://:80/", "wss://h:0/", "wss://h:65536/", "wss://h:x/",
                            "wss://h:/", "wss://user@h:1/", "wss://[::1/", "wss://h:1/a b", "wss://h:1/a\r\nX: y"}) {
        std::string reason;
        EXPECT_FALSE(SocketIoAddress::Parse(url, &reason)) << url;
        EXPECT_FALSE(reason.empty()) << url;
    }
}

TEST(SocketIoAddress, PartsMakeTheSameAddressAsTheUrl) {
    const auto parts = SocketIoAddress::FromParts("127.0.0.1", 7443);
    std::string reason;
    const auto url = SocketIoAddress::Parse("wss://127.0.0.1:7443/socket.io/?EIO=4&transport=websocket", &reason);
    ASSERT_TRUE(url);
    EXPECT_EQ(parts.secure, url->secure);
    EXPECT_EQ(parts.host, url->host);
    EXPECT_EQ(parts.port, url->port);
    EXPECT_EQ(parts.target, url->target);
    EXPECT_EQ(parts.HostHeader(), "127.0.0.1:7443");
    EXPECT_EQ(SocketIoAddress::FromParts("::1", 80).HostHeader(), "[::1]:80");
}

}  // namespace
