// Where a socket.io server listens: scheme, host, port and the WebSocket request target.
// Contract: pure value type and parser, callable from any thread; a malformed address gives an empty result
// and a reason. The target always asks for Engine.IO v4 over WebSocket.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct SocketIoAddress {
    bool secure = true;  // wss (TLS) or plain ws
    std::string host;    // name or address, without brackets for IPv6
    std::uint16_t port = 443;
    std::string target = "/socket.io/?EIO=4&transport=websocket";

    // Host header value: host, bracketed when it is an IPv6 address, with the port.
    std::string HostHeader() const;

    // Reads "wss://host:port/path?query" (or ws://); missing EIO and transport parameters are added.
    static std::optional<SocketIoAddress> Parse(std::string_view url, std::string* reason);

    // Builds the address from pieces; the path defaults to the socket.io path.
    static SocketIoAddress FromParts(std::string host, std::uint16_t port, std::string path = "/socket.io/",
                                     bool secure = true);
};

}  // namespace platform
