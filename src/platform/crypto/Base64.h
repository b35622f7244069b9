// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks), strict in what it accepts.
// Contract: Base64Decode gives nullopt for any character outside the alphabet, whitespace or line breaks,
// a length not a multiple of 4, misplaced or excess padding, or non-zero unused bits. Any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace platform
