// The GPU copies of the game's textures: uploaded on first use and again when the pixels change (the
// texture's revision), released once the texture is gone or unused for a while. Also the plain white
// texture untextured things are drawn with. Contract: needs a current OpenGL context; main thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include <epoxy/gl.h>

#include "platform/graphics/Texture.h"

namespace render {

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture for `texture` (the white one for null).
    GLuint Get(const std::shared_ptr<platform::Texture>& texture);
    GLuint white() const { return white_; }
    // Called once per frame: forgets textures that died or went unused.
    void EndFrame();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<platform::Texture> source;
        GLuint id = 0;
        std::uint64_t revision = 0;
        std::uint64_t lastUsed = 0;
    };
    std::map<const platform::Texture*, Entry> entries_;
    GLuint white_ = 0;
    std::uint64_t frame_ = 0;
};

// Makes a GL texture from RGBA8 rows given top row first; linear filtering, clamped edges.
GLuint MakeGlTexture(int width, int height, const std::uint8_t* rgba);

}  // namespace render
