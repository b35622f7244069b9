// A material: named colour, texture and float properties ("_Color", "_MainTex", "_AlphaMap", ...).
// Contract: main thread. Materials are shared (std::shared_ptr): writing a shared material recolours
// every renderer that uses it; a renderer's own copy (Renderer::materials) is a separate Material.
// Reading a property never set gives the default (white, null texture, 0).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/graphics/Texture.h"

namespace platform {

class Material {
public:
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kMainTex = "_MainTex";
    static constexpr const char* kAlphaMap = "_AlphaMap";

    explicit Material(std::string name = {}) : name_(std::move(name)) {}
    static std::shared_ptr<Material> Create(std::string name = {}) {
        return std::make_shared<Material>(std::move(name));
    }
    // A separate copy with the same properties (name gets " (Instance)", as own copies are told apart).
    std::shared_ptr<Material> Clone() const;

    const std::string& name() const { return name_; }

    void SetColor(const std::string& property, const Color& value);
    Color GetColor(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture> value);
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property) const;
    bool HasProperty(const std::string& property) const;

    // Shorthands for "_Color" and "_MainTex".
    Color color() const { return GetColor(kColor); }
    void set_color(const Color& c) { SetColor(kColor, c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTex); }
    void set_mainTexture(std::shared_ptr<Texture> t) { SetTexture(kMainTex, std::move(t)); }

private:
    std::string name_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace platform
