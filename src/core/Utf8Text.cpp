/*
 * Counts and cuts UTF-8 by lead bytes, without validating the text.
 */
#include "core/Utf8Text.h"

namespace Halvex::Cricket::Engine {
namespace {

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

}  // namespace

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 0 || !IsContinuation(text[i])) ++count;
    }
    return count;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 0 || !IsContinuation(text[i])) {
            // The cut falls before the first character too many: two characters of "aéb" are 3
            // bytes. The result points into the caller's text.
            if (seen == count) return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

}  // namespace Halvex::Cricket::Engine
