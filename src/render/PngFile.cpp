/*
 * Checks that a pixel buffer matches its stated size, then hands it to the stb encoder, reporting
 * failure through the return value and a message.
 */
#include "render/PngFile.h"

// Private copy of the encoder: another part of the program may carry its own.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace render {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // The factors are widened before multiplying so a large picture cannot overflow int; 2 by 3
    // pixels need exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no picture to write";
        return false;
    }
    if (stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace render
