/*
 * Turns WebSocket text into typed packets and builds the outgoing text frames. An incoming
 * socket.io frame goes through DecodeSocketPacket, which walks the text once from left to right
 * with one cursor, and EventFromPacket then takes the name and first argument from the decoded
 * JSON. DecodeEngineOpen handles the handshake separately. A decoder gives up at the first
 * malformed part, so its caller gets a complete result or an empty one with a reason. No state is
 * kept between calls.
 */
#include "platform/socketio/SocketIoPacket.h"

#include <limits>

#include "platform/json/Json.h"

namespace platform {
namespace {

// Accepts a null `reason` from callers that don't need the text. The decoders ignore the returned
// false and return their own empty optional.
bool Fail(std::string* reason, std::string text) {
    if (reason) *reason = std::move(text);
    return false;
}

// Reads a run of decimal digits at `pos`; refuses an empty run and values that do not fit.
std::optional<std::uint64_t> ReadNumber(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    std::uint64_t value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        const auto digit = static_cast<std::uint64_t>(text[pos] - '0');
        // Tests before multiplying, because unsigned overflow would wrap silently. With value
        // 1844674407370955161 a next digit of 5 gives exactly the 64-bit maximum and passes, while
        // 6 lowers the bound to 1844674407370955160 and is refused.
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
        ++pos;
    }
    if (pos == start) return std::nullopt;
    return value;
}

// The range matches the enumerators of SocketPacketType, so the cast in DecodeSocketPacket yields
// a named value.
bool IsPacketType(char c) {
    return c >= '0' && c <= '6';
}

std::optional<std::uint32_t> ReadMilliseconds(const nlohmann::ordered_json& open, const char* key) {
    const auto it = open.find(key);
    // Negative numbers, fractions and quoted numbers are not unsigned JSON numbers, so 25000 is
    // accepted but -1, 25000.0 and "25000" are not.
    if (it == open.end() || !it->is_number_unsigned()) return std::nullopt;
    const auto value = it->get<std::uint64_t>();
    // A day is far beyond any sane heartbeat; larger values would overflow the timers.
    if (value == 0 || value > 86'400'000) return std::nullopt;
    // Lossless, since the upper bound of 86,400,000 fits easily in 32 bits.
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::optional<EngineOpen> DecodeEngineOpen(std::string_view json, std::string* reason) {
    const ParsedJson parsed = ParseNetworkJson(json, {.maxDepth = 32, .maxBytes = 4096});
    const auto& value = parsed.value;
    if (!value || !value->is_object()) {
        Fail(reason, "open packet is not a JSON object");
        return std::nullopt;
    }
    EngineOpen open;
    const auto sid = value->find("sid");
    if (sid == value->end() || !sid->is_string() || sid->get_ref<const std::string&>().empty()) {
        Fail(reason, "open packet has no session id");
        return std::nullopt;
    }
    open.sid = sid->get<std::string>();
    const auto interval = ReadMilliseconds(*value, "pingInterval");
    const auto timeout = ReadMilliseconds(*value, "pingTimeout");
    if (!interval || !timeout) {
        Fail(reason, "open packet has no usable pingInterval or pingTimeout");
        return std::nullopt;
    }
    open.pingIntervalMs = *interval;
    open.pingTimeoutMs = *timeout;
    const auto maxPayload = value->find("maxPayload");
    // This field is optional, unlike the others: when absent or of another kind it stays 0 and the
    // handshake still succeeds.
    if (maxPayload != value->end() && maxPayload->is_number_unsigned())
        open.maxPayload = maxPayload->get<std::uint64_t>();
    return open;
}

// The fields are read in the order they stand in the text: type, attachment count, namespace,
// acknowledgement id, JSON. For 2/admin,12["e",1] the type is '2', the namespace runs from
// position 1 to the comma at 7, the digits 12 become ackId, and the JSON starts at position 10.
std::optional<SocketPacket> DecodeSocketPacket(std::string_view text, std::size_t maxJsonBytes, std::string* reason) {
    if (text.empty() || !IsPacketType(text[0])) {
        Fail(reason, "unknown socket.io packet type");
        return std::nullopt;
    }
    SocketPacket packet;
    packet.type = static_cast<SocketPacketType>(text[0]);
    std::size_t pos = 1;

    if (packet.type == SocketPacketType::BinaryEvent || packet.type == SocketPacketType::BinaryAck) {
        const auto count = ReadNumber(text, pos);
        // The size test must come before text[pos], as the digits may end the text. For 51-["e"]
        // the count is 1 and the cursor stops on '-'; a count of 1000 still passes.
        if (!count || pos >= text.size() || text[pos] != '-' || *count > 1000) {
            Fail(reason, "binary packet without a valid attachment count");
            return std::nullopt;
        }
        packet.attachments = static_cast<std::uint32_t>(*count);
        ++pos;
    }
    // Without a leading slash, nsp keeps its default "/".
    if (pos < text.size() && text[pos] == '/') {
        const std::size_t comma = text.find(',', pos);
        if (comma == std::string_view::npos) {
            // A namespace with nothing after it ("1/admin") ends the packet.
            packet.nsp = std::string(text.substr(pos));
            pos = text.size();
        } else {
            packet.nsp = std::string(text.substr(pos, comma - pos));
            pos = comma + 1;
        }
    }
    // The digit test comes first because ReadNumber refuses an empty run, and a packet without an
    // id is valid. Once it passes, overflow is the one way left to fail.
    if (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        const auto id = ReadNumber(text, pos);
        if (!id) {
            Fail(reason, "acknowledgement id out of range");
            return std::nullopt;
        }
        packet.ackId = *id;
    }
    // A packet may end here, as a bare 0 or 1 does; data then stays empty, which EventFromPacket
    // refuses.
    if (pos < text.size()) {
        ParsedJson data = ParseNetworkJson(text.substr(pos), {.maxDepth = 32, .maxBytes = maxJsonBytes});
        if (!data) {
            Fail(reason, "payload refused: " + data.error);
            return std::nullopt;
        }
        packet.data = std::move(data.value);
    }
    return packet;
}

// Looks at data alone, not at the packet type, so choosing which packets are events is up to the
// caller. The emptiness test must precede [0], which is undefined on an empty const array.
std::optional<SocketEvent> EventFromPacket(const SocketPacket& packet, std::string* reason) {
    if (!packet.data || !packet.data->is_array() || packet.data->empty() || !(*packet.data)[0].is_string()) {
        Fail(reason, "event payload is not an array starting with the event name");
        return std::nullopt;
    }
    SocketEvent event;
    event.name = (*packet.data)[0].get<std::string>();
    if (event.name.empty()) {
        Fail(reason, "event without a name");
        return std::nullopt;
    }
    // Arguments after the first are dropped: ["e",1,2] gives the name e and the payload 1.
    if (packet.data->size() > 1) event.payload = (*packet.data)[1];
    return event;
}

std::string EncodeConnectFrame() {
    return "40";
}

std::string EncodeEventFrame(std::string_view event, const nlohmann::ordered_json& payload) {
    // Printed piece by piece so that the payload is not copied into an array first. Invalid UTF-8 (a user's
    // text) is replaced instead of throwing out of the sender.
    return "42[" + CompactPrint(nlohmann::ordered_json(std::string(event))) + "," + CompactPrint(payload) + "]";
}

// The id is the ackId of the packet being answered, and the empty array means no arguments: 12
// gives 4312[].
std::string EncodeAckFrame(std::uint64_t ackId) {
    return "43" + std::to_string(ackId) + "[]";
}

std::string EncodeDisconnectFrame() {
    return "41";
}

}  // namespace platform
