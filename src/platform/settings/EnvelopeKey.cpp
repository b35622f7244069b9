/*
 * Turns a small two-line text into an AES key and IV, or into an error text. LoadEnvelopeKey reads
 * the file and passes its bytes to ParseEnvelopeKey, which splits the lines and has CheckLine test
 * their length and characters. Errors name the path or the line and its expected length, not the
 * line's content.
 */
#include "platform/settings/EnvelopeKey.h"

#include <vector>

#include "platform/crypto/Aes.h"
#include "platform/store/Files.h"

namespace platform {
namespace {

constexpr std::size_t kMaxKeyFileBytes = 4096;

// Space (0x20) is refused too. Bytes from 0x80 up fail either way: negative as signed char, above
// 0x7E as unsigned.
bool IsPrintableAscii(std::string_view line) {
    for (const char c : line) {
        if (c < 0x21 || c > 0x7E) return false;
    }
    return true;
}

std::string CheckLine(std::string_view line, std::size_t length, std::string_view what) {
    if (line.size() != length || !IsPrintableAscii(line)) {
        return "the envelope key file's " + std::string(what) + " must be " + std::to_string(length) +
               " printable ASCII characters";
    }
    return {};
}

}  // namespace

LoadedEnvelopeKey ParseEnvelopeKey(std::string_view text) {
    LoadedEnvelopeKey result;
    std::vector<std::string_view> lines;
    // A final line break leaves empty text and adds no line, so "K\nV\n" gives two lines; one more
    // blank line would make three and be refused.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    if (lines.size() != 2) {
        result.error = "the envelope key file must hold exactly two lines: the key, then the IV";
        return result;
    }
    result.error = CheckLine(lines[0], kAesKeyBytes, "first line (the key)");
    if (result.error.empty()) result.error = CheckLine(lines[1], kAesIvBytes, "second line (the IV)");
    // Reached with an empty error only, so value stays unset unless both lines passed.
    if (result.error.empty()) result.value = EnvelopeKey{std::string(lines[0]), std::string(lines[1])};
    return result;
}

LoadedEnvelopeKey LoadEnvelopeKey(const std::filesystem::path& file) {
    const FileRead read = ReadSmallFile(file, kMaxKeyFileBytes);
    if (!read.ok()) {
        LoadedEnvelopeKey result;
        result.error = "the envelope key file " + file.string() +
                       (read.status == FileRead::Status::Missing ? " does not exist" : " cannot be read");
        return result;
    }
    return ParseEnvelopeKey(read.bytes);
}

}  // namespace platform
