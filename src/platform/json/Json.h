// JSON values in key order, parsing of untrusted (network) text, and reading any value as text.
// Contract: ParseNetworkJson refuses text over Limits before building anything, never throws, and its error
// texts never quote the input. TextOf never throws. Pure functions: callable from any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Objects keep the order their keys were written or received in.
using Json = nlohmann::ordered_json;

struct JsonLimits {
    std::size_t maxDepth = 32;        // nested objects and arrays; a bare value has depth 0
    std::size_t maxBytes = 1u << 20;  // 1 MiB
};

struct ParsedJson {
    std::optional<Json> value;  // set when the text was accepted
    std::string error;          // why it was refused; empty on success

    explicit operator bool() const { return value.has_value(); }
};

// Parses one JSON document. Depth and size are checked on the raw text first, because the
// library's printer and a deep tree's teardown recurse.
ParsedJson ParseNetworkJson(std::string_view text, JsonLimits limits = {});

// The value read as text: a string is its decoded text; a number, boolean or null its literal print;
// an object or array its compact print. Then every leading and trailing '"' is removed.
std::string TextOf(const Json& value);

// Compact print that never throws (invalid UTF-8 in a value built by code is replaced).
std::string CompactPrint(const Json& value);

}  // namespace platform
