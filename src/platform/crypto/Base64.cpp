#include "platform/crypto/Base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <openssl/evp.h>

namespace platform {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Outside the alphabet: any bit above the low six is set.
constexpr std::uint32_t kNotInAlphabet = 0x100;

constexpr std::array<std::uint32_t, 256> MakeDecodeTable() {
    std::array<std::uint32_t, 256> table{};
    table.fill(kNotInAlphabet);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint32_t>(i);
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kDecode = MakeDecodeTable();

std::uint32_t Sextet(char c) {
    return kDecode[static_cast<unsigned char>(c)];
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    // OpenSSL's block encoder writes whole groups with padding and a closing NUL, and no line breaks; its
    // lengths are int, so very long input goes in chunks of whole groups.
    constexpr std::size_t kChunk = std::size_t{3} << 26;
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    auto* out = reinterpret_cast<unsigned char*>(text.data());
    std::size_t written = 0;
    for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
        const std::size_t count = std::min(kChunk, bytes.size() - at);
        written += static_cast<std::size_t>(EVP_EncodeBlock(
            out + written, reinterpret_cast<const unsigned char*>(bytes.data() + at), static_cast<int>(count)));
    }
    text.resize(written);
    return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return std::string();
    std::size_t padding = 0;
    while (padding < 2 && text[text.size() - 1 - padding] == '=') ++padding;

    // Whole groups of four characters, then the last group with its padding.
    const std::size_t groups = text.size() / 4;
    std::string bytes(groups * 3, '\0');
    char* out = bytes.data();
    const char* in = text.data();
    std::uint32_t bad = 0;
    for (std::size_t g = 0; g + 1 < groups; ++g, in += 4, out += 3) {
        const std::uint32_t a = Sextet(in[0]), b = Sextet(in[1]), c = Sextet(in[2]), d = Sextet(in[3]);
        bad |= a | b | c | d;
        const std::uint32_t group = (a << 18) | (b << 12) | (c << 6) | d;
        out[0] = static_cast<char>(group >> 16);
        out[1] = static_cast<char>(group >> 8);
        out[2] = static_cast<char>(group);
    }
    // A third '=' or one in the middle is outside the alphabet.
    if (bad & ~0x3Fu) return std::nullopt;

    const std::uint32_t a = Sextet(in[0]), b = Sextet(in[1]);
    const std::uint32_t c = padding >= 2 ? 0 : Sextet(in[2]);
    const std::uint32_t d = padding >= 1 ? 0 : Sextet(in[3]);
    if ((a | b | c | d) & ~0x3Fu) return std::nullopt;
    // What is left over must be the zero bits an encoder writes before the padding.
    if ((padding == 2 && (b & 0x0F) != 0) || (padding == 1 && (c & 0x03) != 0)) return std::nullopt;
    const std::uint32_t group = (a << 18) | (b << 12) | (c << 6) | d;
    out[0] = static_cast<char>(group >> 16);
    out[1] = static_cast<char>(group >> 8);
    out[2] = static_cast<char>(group);
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace platform
