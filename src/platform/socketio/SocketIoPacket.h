// Text framing of Engine.IO v4 packets and of socket.io v5 packets carried in them (WebSocket transport).
// Contract: pure functions, callable from any thread. Decoders never throw: a malformed packet gives an
// empty result and a reason; JSON inside is parsed with the network depth and size limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Engine.IO packet kinds: the first character of every text frame.
enum class EnginePacketType : char {
    Open = '0',
    Close = '1',
    Ping = '2',
    Pong = '3',
    Message = '4',
    Upgrade = '5',
    Noop = '6',
};

// The handshake values the server sends in its open packet.
struct EngineOpen {
    std::string sid;
    std::uint32_t pingIntervalMs = 0;
    std::uint32_t pingTimeoutMs = 0;
    std::uint64_t maxPayload = 0;
};

// socket.io packet kinds: the first character after the Engine.IO message type.
enum class SocketPacketType : char {
    Connect = '0',
    Disconnect = '1',
    Event = '2',
    Ack = '3',
    ConnectError = '4',
    BinaryEvent = '5',
    BinaryAck = '6',
};

struct SocketPacket {
    SocketPacketType type = SocketPacketType::Event;
    std::string nsp = "/";
    std::uint32_t attachments = 0;
    std::optional<std::uint64_t> ackId;
    std::optional<nlohmann::ordered_json> data;
};

// An event packet's name and its first argument (null when the event carries none).
struct SocketEvent {
    std::string name;
    nlohmann::ordered_json payload;
};

// Reads the JSON of an open packet (the frame without its leading '0').
std::optional<EngineOpen> DecodeEngineOpen(std::string_view json, std::string* reason);

// Reads one socket.io packet (the frame without its leading Engine.IO '4').
std::optional<SocketPacket> DecodeSocketPacket(std::string_view text, std::size_t maxJsonBytes, std::string* reason);

// Reads an event packet's array: a non-empty array whose first element is the event name, itself not empty.
std::optional<SocketEvent> EventFromPacket(const SocketPacket& packet, std::string* reason);

// Whole WebSocket frames for the default namespace.
std::string EncodeConnectFrame();                                                             // 40
std::string EncodeEventFrame(std::string_view event, const nlohmann::ordered_json& payload);  // 42["e",p]
std::string EncodeAckFrame(std::uint64_t ackId);                                              // 43<id>[]
std::string EncodeDisconnectFrame();                                                          // 41

}  // namespace platform
