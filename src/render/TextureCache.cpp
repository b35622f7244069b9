/*
 * Looks textures up by address and holds them only weakly, so the cache keeps none of them alive.
 * A lookup drops an entry left by a dead texture, uploads or refreshes the pixels, and stamps the
 * entry with the current frame. The end of the frame advances that count and sweeps out what is
 * dead or stale.
 */
#include "render/TextureCache.h"

namespace render {

namespace {
// A texture nobody drew for this many frames is released (it is uploaded again if it comes back).
constexpr std::uint64_t kUnusedFrames = 600;
}  // namespace

// Leaves the new texture bound; the caller owns the id.
GLuint MakeGlTexture(int width, int height, const std::uint8_t* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Unpack alignment is shared GL state, so it is set before each upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

TextureCache::TextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeGlTexture(1, 1, white);
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &white_);
}

GLuint TextureCache::Get(const std::shared_ptr<platform::Texture>& texture) {
    if (!texture) return white_;
    // Creates an entry with id 0 on the first lookup, which leads to the upload below.
    Entry& entry = entries_[texture.get()];
    // The same address may be a new texture once the old one died.
    if (entry.id != 0 && entry.source.lock() != texture) {
        glDeleteTextures(1, &entry.id);
        entry = Entry{};
    }
    if (entry.id == 0) {
        entry.id = MakeGlTexture(texture->width(), texture->height(), texture->pixels().data());
        entry.source = texture;
        entry.revision = texture->revision();
    } else if (entry.revision != texture->revision()) {
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Redefines the whole image, so the size may change too; the id and its filter settings
        // stay.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->pixels().data());
        entry.revision = texture->revision();
    }
    entry.lastUsed = frame_;
    return entry.id;
}

void TextureCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& entry = it->second;
        // An entry last used in frame 10 goes when the count reaches 611.
        if (entry.source.expired() || frame_ - entry.lastUsed > kUnusedFrames) {
            glDeleteTextures(1, &entry.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace render
