/*
 * Prepares chat text for the wire and turns it back for display. A sender breaks the text into
 * lines first and escapes the result; a receiver only unescapes. BreakLines measures in UTF-16
 * units but copies whole UTF-8 sequences, with Sequence translating between the two.
 */
#include "social/ChatText.h"

#include <cstddef>

namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length in bytes of the UTF-8 sequence led by `lead` (1 for a stray byte) and its UTF-16 units.
void Sequence(unsigned char lead, std::size_t& bytes, std::size_t& units) {
    units = 1;
    // Characters of four UTF-8 bytes lie above U+FFFF and take a surrogate pair in UTF-16, hence
    // two units.
    if (lead >= 0xF0 && lead < 0xF8) {
        bytes = 4;
        units = 2;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        bytes = 3;
    } else if (lead >= 0xC0 && lead < 0xE0) {
        bytes = 2;
    } else {
        bytes = 1;
    }
}

bool Blank(char c) {
    return c == ' ' || c == '\n';
}

}  // namespace

std::string ChatText::Escape(std::string_view text) {
    static const char* kDigits = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // A plain char may be signed, and a byte above 0x7F would then give a negative index into
        // kDigits. As unsigned, 0xC3 becomes "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kDigits[c >> 4]);
            out.push_back(kDigits[c & 15]);
        }
    }
    return out;
}

std::string ChatText::Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a trailing "%4" is copied as it stands, while
        // "%41" gives 4 * 16 + 1 = 65, an 'A'.
        if (text[i] == '%' && i + 2 < text.size() && Hex(text[i + 1]) >= 0 && Hex(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(Hex(text[i + 1]) * 16 + Hex(text[i + 2])));
            // Skips the two digits, so decoded output is not decoded again: "%2541" ends as "%41".
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string ChatText::BreakLines(std::string_view text) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t bytes = 0;
        std::size_t units = 0;
        Sequence(static_cast<unsigned char>(text[i]), bytes, units);
        length += units;
        i += bytes;
    }
    // 34 units give no break and 35 give one. For 70 units there are two: after 34 units, then
    // after 33 more, because the first feed itself counts in `at` (35 + 33 = 68), leaving 3 units
    // on the last line.
    const std::size_t breaks = length / 35;
    std::string out;
    out.reserve(text.size() + breaks);
    std::size_t made = 0;
    std::size_t at = 0;  // UTF-16 units in `out`
    for (std::size_t i = 0; i < text.size();) {
        // A two-unit character can carry `at` from 33 to 35, past the exact index, so the test is
        // >= rather than ==.
        if (made < breaks && at >= 34 * (made + 1)) {
            out.push_back('\n');
            ++at;
            ++made;
        }
        std::size_t bytes = 0;
        std::size_t units = 0;
        Sequence(static_cast<unsigned char>(text[i]), bytes, units);
        // substr stops at the end of the text, so a sequence cut short there is copied as far as
        // it goes.
        out.append(text.substr(i, bytes));
        at += units;
        i += bytes;
    }
    return out;
}

std::string ChatText::TrimStart(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && Blank(text[first])) ++first;
    return std::string(text.substr(first));
}

std::string ChatText::TrimEnd(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && Blank(text[end - 1])) --end;
    return std::string(text.substr(0, end));
}
