/*
 * Measures strings in one font file and turns them into white textures cached by style and text.
 * Font opens each size and style on first use, and both the measuring methods and Draw go through
 * it, so a font that failed reaches them as null. Draw stamps a picture with the frame counter;
 * EndFrame advances the counter and deletes what has gone stale, so it belongs once in every
 * frame, with the OpenGL context current.
 */
#include "render/FontLibrary.h"

#include <cstring>

#include <SDL2/SDL_ttf.h>

#include "platform/log/Log.h"
#include "render/TextureCache.h"

namespace render {

namespace {
// Counted in EndFrame calls: a picture last drawn at frame 10 is kept while the counter is at 130
// and deleted at 131.
constexpr std::uint64_t kUnusedFrames = 120;
// Wider strings are not drawn (no texture that size is guaranteed).
constexpr int kMaxPictureWidth = 8192;
}  // namespace

FontLibrary::FontLibrary(std::string fontFile) : fontFile_(std::move(fontFile)) {
    if (TTF_Init() != 0) {
        platform::LogError("render", std::string("fonts unavailable: ") + TTF_GetError());
        return;
    }
    started_ = true;
    // A probe at one small size, made after started_ is set because Font answers null without it.
    // On failure started_ goes back to false, so the destructor does not call TTF_Quit a second
    // time.
    if (Font({14, false, false}) == nullptr) {
        platform::LogError("render", "the UI font cannot be opened: " + fontFile_);
        TTF_Quit();
        started_ = false;
    }
}

FontLibrary::~FontLibrary() {
    // Undrawable strings hold texture 0, which glDeleteTextures ignores. The fonts must be closed
    // before TTF_Quit.
    for (auto& [key, entry] : pictures_) glDeleteTextures(1, &entry.picture.texture);
    for (auto& [style, font] : fonts_) {
        if (font != nullptr) TTF_CloseFont(font);
    }
    if (started_) TTF_Quit();
}

TTF_Font* FontLibrary::Font(const TextStyle& style) {
    if (!started_) return nullptr;
    auto it = fonts_.find(style);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), style.pixelSize);
    if (font != nullptr) {
        TTF_SetFontStyle(font, (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0));
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // A failure is stored as null too, so a size that cannot be opened is tried once, not on every
    // call.
    fonts_[style] = font;
    return font;
}

float FontLibrary::Width(const std::string& text, const TextStyle& style) {
    TTF_Font* font = Font(style);
    int w = 0;
    int h = 0;
    if (font == nullptr || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0.f;
    return static_cast<float>(w);
}

float FontLibrary::Ascent(const TextStyle& style) {
    TTF_Font* font = Font(style);
    return font != nullptr ? static_cast<float>(TTF_FontAscent(font)) : static_cast<float>(style.pixelSize);
}

float FontLibrary::LineHeight(const TextStyle& style) {
    TTF_Font* font = Font(style);
    return font != nullptr ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(style.pixelSize);
}

FontLibrary::Picture FontLibrary::Draw(const std::string& text, const TextStyle& style) {
    // The entry exists before anything can fail, so an undrawable string stays cached with texture
    // 0 and is not attempted again while it is in use.
    auto [it, fresh] = pictures_.try_emplace({style, text});
    Entry& entry = it->second;
    entry.lastUsed = frame_;
    if (!fresh) return entry.picture;
    TTF_Font* font = Font(style);
    if (font == nullptr || text.empty()) return entry.picture;
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (drawn == nullptr) return entry.picture;
    // RGBA32 puts the bytes in memory as R, G, B, A on either byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (rgba == nullptr) return entry.picture;
    if (rgba->w > 0 && rgba->h > 0 && rgba->w <= kMaxPictureWidth) {
        // Rows may be padded: copy them tight.
        std::string tight(static_cast<std::size_t>(rgba->w) * 4 * static_cast<std::size_t>(rgba->h), '\0');
        for (int y = 0; y < rgba->h; ++y) {
            std::memcpy(&tight[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4],
                        static_cast<const char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                        static_cast<std::size_t>(rgba->w) * 4);
        }
        entry.picture = {MakeGlTexture(rgba->w, rgba->h, reinterpret_cast<const std::uint8_t*>(tight.data())), rgba->w,
                         rgba->h};
    }
    SDL_FreeSurface(rgba);
    return entry.picture;
}

void FontLibrary::EndFrame() {
    ++frame_;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (frame_ - it->second.lastUsed > kUnusedFrames) {
            if (it->second.picture.texture != 0) glDeleteTextures(1, &it->second.picture.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace render
