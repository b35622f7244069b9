// Parses JSON that came from the network, refusing texts over a size limit or nested deeper than a limit.
// Contract: pure functions, callable from any thread; the depth is checked on the raw text before any parse,
// so a hostile document never reaches a recursive copy or print. Refusal is an empty result, never a throw.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

inline constexpr int kMaxNetworkJsonDepth = 32;

// True when no array or object in `text` nests deeper than `maxDepth` (strings and escapes are skipped).
bool JsonDepthWithin(std::string_view text, int maxDepth);

// The parsed value, or nothing when the text is too large, too deep or not valid JSON.
std::optional<nlohmann::ordered_json> ParseBoundedJson(std::string_view text, std::size_t maxBytes,
                                                       int maxDepth = kMaxNetworkJsonDepth);

}  // namespace platform
