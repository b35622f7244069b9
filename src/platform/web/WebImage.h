// Pictures downloaded from the web, decoded to 8-bit RGBA rows (top row first) with stb_image.
// Contract: DecodeWebImage is callable from any thread and never throws; bodies over the byte limit and
// images over the dimension limit are refused before any pixel is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct WebImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

struct WebImageLimits {
    std::size_t maxBytes = 8u << 20;
    int maxDimension = 4096;  // in either direction
};

// The decoded picture, or nothing with a reason (too large, too wide or tall, not a PNG/JPEG/... picture).
std::optional<WebImage> DecodeWebImage(std::string_view bytes, const WebImageLimits& limits, std::string* reason);

}  // namespace platform
