/*
 * Turns a server URL, or its separate parts, into host, port and request target. Parse works from
 * the left through scheme, authority, then path and query, and gives up at the first piece it
 * cannot accept. Parse and FromParts both finish in CompleteTarget, which fills in absent
 * Engine.IO parameters, while HostHeader writes host and port back as text.
 */
#include "platform/socketio/SocketIoAddress.h"

#include <charconv>

namespace platform {
namespace {

// Compares whole names between '&' separators, so "EIO" is not found in "xEIO=4". The loop also
// runs with pos equal to the size, which substr still accepts; an empty query thus takes one pass
// and returns false.
bool HasParameter(std::string_view query, std::string_view name) {
    std::size_t pos = 0;
    while (pos <= query.size()) {
        const std::size_t end = std::min(query.find('&', pos), query.size());
        const std::string_view item = query.substr(pos, end - pos);
        if (item.substr(0, item.find('=')) == name) return true;
        pos = end + 1;
    }
    return false;
}

// Adds the Engine.IO parameters that the path and query do not already carry.
std::string CompleteTarget(std::string_view pathAndQuery) {
    std::string target(pathAndQuery.empty() ? "/socket.io/" : pathAndQuery);
    const std::size_t question = target.find('?');
    const std::string query = question == std::string::npos ? std::string() : target.substr(question + 1);
    std::string extra;
    if (!HasParameter(query, "EIO")) extra += "EIO=4";
    if (!HasParameter(query, "transport")) extra += std::string(extra.empty() ? "" : "&") + "transport=websocket";
    if (extra.empty()) return target;
    // The joiner depends on what is there: "/x" gains a "?", "/x?" takes the parameters directly,
    // and "/x?a=1" becomes "/x?a=1&EIO=4&transport=websocket".
    if (question == std::string::npos) return target + "?" + extra;
    if (query.empty()) return target + extra;
    return target + "&" + extra;
}

bool Fail(std::string* reason, const char* text) {
    if (reason) *reason = text;
    return false;
}

}  // namespace

std::string SocketIoAddress::HostHeader() const {
    // The host is stored without brackets, so a colon inside it shows they must be put back: "::1"
    // with port 443 gives "[::1]:443".
    const bool ipv6 = host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::optional<SocketIoAddress> SocketIoAddress::Parse(std::string_view url, std::string* reason) {
    SocketIoAddress address;
    std::string_view rest;
    if (url.starts_with("wss://")) {
        address.secure = true;
        address.port = 443;
        rest = url.substr(6);
    } else if (url.starts_with("ws://")) {
        address.secure = false;
        address.port = 80;
        rest = url.substr(5);
    } else {
        Fail(reason, "address must start with wss:// or ws://");
        return std::nullopt;
    }
    const std::size_t slash = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, slash);
    const std::string_view pathAndQuery = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    if (authority.find('@') != std::string_view::npos) {
        Fail(reason, "address must not carry user information");
        return std::nullopt;
    }
    std::string_view portText;
    if (authority.starts_with("[")) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            Fail(reason, "unterminated IPv6 address");
            return std::nullopt;
        }
        address.host = std::string(authority.substr(1, close - 1));
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') {
                Fail(reason, "unexpected text after the IPv6 address");
                return std::nullopt;
            }
            portText = after.substr(1);
        }
    } else {
        const std::size_t colon = authority.rfind(':');
        address.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
    }
    if (address.host.empty()) {
        Fail(reason, "address has no host");
        return std::nullopt;
    }
    // A colon with nothing after it enters too; from_chars then fails on the empty text, so the
    // default port is not used in its place. The end check refuses "80x", and the range check
    // refuses 0 and 70000 before the narrowing cast.
    if (!portText.empty() || authority.ends_with(":")) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
        if (error != std::errc() || end != portText.data() + portText.size() || value == 0 || value > 65535) {
            Fail(reason, "address has an invalid port");
            return std::nullopt;
        }
        address.port = static_cast<std::uint16_t>(value);
    }
    // A CR or LF would end the request line early, and '#' starts a fragment, which does not
    // belong in a request.
    if (pathAndQuery.find_first_of(" \r\n#") != std::string_view::npos) {
        Fail(reason, "address path has characters not allowed in a request target");
        return std::nullopt;
    }
    // A host followed directly by "?x=1" has no path, so the default one goes in front:
    // "/socket.io/?x=1".
    address.target = CompleteTarget(pathAndQuery.starts_with("?") ? "/socket.io/" + std::string(pathAndQuery)
                                                                  : std::string(pathAndQuery));
    return address;
}

SocketIoAddress SocketIoAddress::FromParts(std::string host, std::uint16_t port, std::string path, bool secure) {
    SocketIoAddress address;
    address.secure = secure;
    address.host = std::move(host);
    address.port = port;
    address.target = CompleteTarget(path.empty() ? "/socket.io/" : path);
    return address;
}

}  // namespace platform
