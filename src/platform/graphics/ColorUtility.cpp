/*
 * Turns colour text into a Color and back. A leading '#' selects the hex parser, and other text is
 * looked up in a fixed name table. Both routes produce an optional, so failure is settled in one
 * place. Writing goes through ToByte, which bounds each channel before it is printed.
 */
#include "platform/graphics/ColorUtility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace platform {

namespace {

struct NamedColor {
    std::string_view name;
    // Packed with red in the top byte and alpha in the lowest, the layout FromRgba unpacks.
    std::uint32_t rgba;
};

// The names rich text and the scene use, with their usual web values.
constexpr std::array<NamedColor, 23> kNames{{
    {"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},   {"blue", 0x0000FFFF},    {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF},  {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF},   {"white", 0xFFFFFFFF},  {"silver", 0xC0C0C0FF},  {"grey", 0x808080FF},
    {"gray", 0x808080FF},      {"black", 0x000000FF},  {"orange", 0xFFA500FF},  {"brown", 0xA52A2AFF},
    {"maroon", 0x800000FF},    {"green", 0x008000FF},  {"olive", 0x808000FF},   {"navy", 0x000080FF},
    {"teal", 0x008080FF},      {"aqua", 0x00FFFFFF},   {"magenta", 0xFF00FFFF},
}};

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Handles ASCII only, so the result doesn't depend on the locale.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

Color FromRgba(std::uint32_t v) {
    // Orange, 0xFFA500FF, splits into 255, 165, 0 and 255, giving about (1, 0.647, 0, 1).
    auto ch = [v](int shift) { return static_cast<float>((v >> shift) & 0xFFu) / 255.f; };
    return {ch(24), ch(16), ch(8), ch(0)};
}

// "#" followed by 3, 4, 6 or 8 hex digits; short forms repeat each digit.
std::optional<Color> ParseHex(std::string_view hex) {
    const std::size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    std::array<int, 8> d{};
    for (std::size_t i = 0; i < n; ++i) {
        const auto v = HexDigit(hex[i]);
        if (!v) return std::nullopt;
        d[i] = *v;
    }
    // Alpha starts at 255, so forms with three channels come out opaque.
    std::array<int, 4> bytes{0, 0, 0, 255};
    const bool shortForm = n <= 4;
    const std::size_t channels = shortForm ? n : n / 2;
    for (std::size_t c = 0; c < channels; ++c) {
        // Multiplying by 17 repeats a digit, as d * 16 + d: A is 10, giving 170, or 0xAA. Long
        // forms pair two digits, so "80" gives 8 * 16 + 0 = 128.
        bytes[c] = shortForm ? d[c] * 17 : d[2 * c] * 16 + d[2 * c + 1];
    }
    return Color{bytes[0] / 255.f, bytes[1] / 255.f, bytes[2] / 255.f, bytes[3] / 255.f};
}

int ToByte(float v) {
    // NaN becomes 0 first because clamp would let it through to lround. A channel of 0.5 gives
    // 127.5, which rounds to 128 and prints as "80".
    return static_cast<int>(std::lround(std::clamp(std::isnan(v) ? 0.f : v, 0.f, 1.f) * 255.f));
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
    std::optional<Color> parsed;
    if (!text.empty() && text.front() == '#') {
        parsed = ParseHex(text.substr(1));
    } else {
        for (const NamedColor& named : kNames) {
            // The whole text must match, so "red " with a trailing space fails, as does empty
            // text.
            if (EqualsIgnoreCase(named.name, text)) parsed = FromRgba(named.rgba);
        }
    }
    // Written on failure too, so a caller wanting to keep its old colour must pass a temporary.
    out = parsed.value_or(Color::clear);
    return parsed.has_value();
}

std::string ColorUtility::ToHtmlStringRGB(const Color& c) {
    char buf[8];
    // ToByte stays within 0..255, so each channel takes exactly two digits and six plus the
    // terminator fit the buffer.
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", ToByte(c.r), ToByte(c.g), ToByte(c.b));
    return buf;
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& c) {
    char buf[10];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    return buf;
}

}  // namespace platform
