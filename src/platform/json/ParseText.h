// Strict, culture-invariant parsing of numbers and booleans held as text (server values, stored values).
// Contract: the whole text must be the value (no spaces, no trailing characters); anything else, a value out
// of range or a non-finite number gives std::nullopt. Never throws; callable from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Decimal integer text: an optional '-' and digits. "12.0", "1e3", "0x10" and "" are refused.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);

// Decimal number text with '.' as the point ("8.5", "-2", "1e-3"); infinities and NaN are refused.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// "true" or "false" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace platform
