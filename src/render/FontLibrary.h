// The UI font (DejaVu Sans) at every size and style the texts ask for, and the pictures of drawn strings:
// each string is drawn once in white and kept as a texture while it is in use, the text colour tints it.
// Contract: needs SDL_ttf (it is started here) and a current OpenGL context; main thread. A font that
// cannot be opened leaves ok() false: texts are then not drawn, everything else is.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include <epoxy/gl.h>

#include "render/TextLayout.h"

struct _TTF_Font;

namespace render {

class FontLibrary : public TextMeasurer {
public:
    explicit FontLibrary(std::string fontFile);
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool ok() const { return started_; }
    float Width(const std::string& text, const TextStyle& style) override;
    float Ascent(const TextStyle& style) override;
    float LineHeight(const TextStyle& style) override;

    struct Picture {
        GLuint texture = 0;
        int width = 0;
        int height = 0;
    };
    // The drawn string (texture 0 when it cannot be drawn).
    Picture Draw(const std::string& text, const TextStyle& style);
    // Called once per frame: forgets pictures not drawn for a while.
    void EndFrame();

private:
    struct Entry {
        Picture picture;
        std::uint64_t lastUsed = 0;
    };
    _TTF_Font* Font(const TextStyle& style);

    std::string fontFile_;
    bool started_ = false;
    std::map<TextStyle, _TTF_Font*> fonts_;
    std::map<std::pair<TextStyle, std::string>, Entry> pictures_;
    std::uint64_t frame_ = 0;
};

}  // namespace render
