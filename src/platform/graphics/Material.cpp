/*
 * Keeps colours, textures and floats in three separate maps keyed by property name. Setters add or
 * overwrite an entry, while getters look up without inserting, so reading an unset property
 * doesn't make HasProperty true.
 */
#include "platform/graphics/Material.h"

namespace platform {

std::shared_ptr<Material> Material::Clone() const {
    // The maps are copied but the texture pointers still refer to the same Texture objects.
    // Cloning a clone appends the suffix again.
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = name_ + " (Instance)";
    return copy;
}

void Material::SetColor(const std::string& property, const Color& value) {
    colors_[property] = value;
}

Color Material::GetColor(const std::string& property) const {
    const auto it = colors_.find(property);
    return it == colors_.end() ? Color::white : it->second;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> value) {
    textures_[property] = std::move(value);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
    const auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetFloat(const std::string& property, float value) {
    floats_[property] = value;
}

float Material::GetFloat(const std::string& property) const {
    const auto it = floats_.find(property);
    return it == floats_.end() ? 0.f : it->second;
}

bool Material::HasProperty(const std::string& property) const {
    // A texture set to null still counts as present, because its entry exists.
    return colors_.contains(property) || textures_.contains(property) || floats_.contains(property);
}

}  // namespace platform
