/*
 * Decodes picture bytes from memory into RGBA with a private copy of stb_image. The checks run
 * from cheap to dear: byte count, then the header's dimensions, then the full decode. Each refusal
 * returns nothing and goes through Refuse, which words the reason.
 */
#include "platform/web/WebImage.h"

#include <climits>

// Kept private to this file so that no other user of stb_image in the program clashes with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace platform {
namespace {

std::optional<WebImage> Refuse(std::string* reason, std::string text) {
    // A caller that does not want the text may pass null.
    if (reason) *reason = std::move(text);
    return std::nullopt;
}

}  // namespace

std::optional<WebImage> DecodeWebImage(std::string_view bytes, const WebImageLimits& limits, std::string* reason) {
    if (bytes.empty()) return Refuse(reason, "picture is empty");
    // stb_image takes the length as an int, so INT_MAX bounds it whatever maxBytes allows.
    if (bytes.size() > limits.maxBytes || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return Refuse(reason, "picture is over the size limit of " + std::to_string(limits.maxBytes) + " bytes");
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The header alone tells the size: refuse a huge canvas before allocating it.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        return Refuse(reason, "body is not a picture");
    }
    // With the default limit of 4096, a 5000x100 picture is refused although it has few pixels.
    if (width <= 0 || height <= 0 || width > limits.maxDimension || height > limits.maxDimension) {
        return Refuse(reason, "picture of " + std::to_string(width) + "x" + std::to_string(height) +
                                  " is over the dimension limit of " + std::to_string(limits.maxDimension));
    }
    // The final 4 asks for RGBA whatever the file holds; channels still receives the file's own
    // count, so it must not be used to size the buffer.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) return Refuse(reason, std::string("picture could not be decoded: ") + stbi_failure_reason());
    WebImage image;
    image.width = width;
    image.height = height;
    // The casts come before the product so that it is not computed in int; 4096x4096 gives
    // 67,108,864 bytes.
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace platform
