/*
 * Holds RGBA8 pixels that are either supplied up front or made on demand. Create checks supplied
 * bytes against the size; Painted checks the size and keeps the painter, which the first pixels()
 * call runs through Paint. SetPixels replaces the content and raises the revision, while painting
 * leaves the revision alone.
 */
#include "platform/graphics/Texture.h"

#include <cstddef>
#include <utility>

#include "platform/log/Log.h"

namespace platform {

namespace {

bool SizeFits(int width, int height, std::size_t bytes) {
    // Both sides are bounded before the product counts, and the factors are widened to size_t
    // first. A 2x3 texture needs exactly 24 bytes.
    return width > 0 && height > 0 && width <= Texture::kMaxSide && height <= Texture::kMaxSide &&
           bytes == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : width_(width), height_(height), pixels_(std::move(rgba)), name_(std::move(name)) {}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<std::uint8_t> rgba, std::string name) {
    if (!SizeFits(width, height, rgba.size())) {
        LogWarning("graphics", "texture refused: " + std::to_string(width) + "x" + std::to_string(height) + " with " +
                                   std::to_string(rgba.size()) + " bytes");
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(rgba), std::move(name)));
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                        std::uint8_t a, std::string name) {
    // Tested before the buffer is sized, since a negative side cast to size_t would ask for a huge
    // allocation. Create then refuses the size and logs it.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return Create(width, height, {}, name);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = a;
    }
    return Create(width, height, std::move(px), std::move(name));
}

std::shared_ptr<Texture> Texture::Painted(int width, int height, Painter paint, std::string name) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !paint) {
        LogWarning("graphics", "painted texture refused: " + std::to_string(width) + "x" + std::to_string(height) +
                                   (paint ? "" : " without a painter"));
        return nullptr;
    }
    auto texture = std::shared_ptr<Texture>(new Texture(width, height, {}, std::move(name)));
    texture->painter_ = std::move(paint);
    return texture;
}

void Texture::Paint() const {
    // Taken out first: the painter runs once, even if it reads the pixels itself.
    const Painter paint = std::exchange(painter_, nullptr);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0);
    paint(pixels_);
}

bool Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    if (!SizeFits(width_, height_, rgba.size())) return false;
    // Drops a painter still waiting, or the next pixels() call would run it over the new bytes. A
    // refused size returns earlier and keeps both painter and pixels.
    painter_ = nullptr;
    pixels_ = std::move(rgba);
    ++revision_;
    return true;
}

}  // namespace platform
