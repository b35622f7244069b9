/*
 * Checks a texture and a pixel rectangle before joining them in an immutable sprite. FromTexture
 * works out the full rectangle and goes through Create, so both ways in share one set of checks.
 */
#include "platform/graphics/Sprite.h"

#include "platform/log/Log.h"

namespace platform {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot, std::string name)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), name_(std::move(name)) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot, std::string name) {
    if (!texture) {
        LogWarning("graphics", "sprite refused: no texture");
        return nullptr;
    }
    // The far edges may touch: a texture 64 wide accepts x 32 with width 32 but not x 33. A NaN
    // fails its comparison and is refused too.
    const bool inside = rect.x >= 0.f && rect.y >= 0.f && rect.width > 0.f && rect.height > 0.f &&
                        rect.x + rect.width <= static_cast<float>(texture->width()) &&
                        rect.y + rect.height <= static_cast<float>(texture->height());
    if (!inside) {
        LogWarning("graphics", "sprite refused: rectangle outside its texture");
        return nullptr;
    }
    // Must come before the texture is moved away below, which leaves this pointer empty.
    if (name.empty()) name = texture->name();
    return std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, pivot, std::move(name)));
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, glm::vec2 pivot) {
    if (!texture) return Create(nullptr, {}, pivot);
    const Rect whole{0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), whole, pivot);
}

}  // namespace platform
