// A picture in memory: width x height RGBA8 pixels, rows bottom-up are not implied (row 0 is the top
// row as decoded). Contract: main thread; textures are shared (std::shared_ptr) between sprites and
// materials, and changing pixels shows everywhere it is used. The renderer reads `revision` to know
// when to upload again. A painted texture works out its pixels the first time they are read, so a
// picture that is never drawn (a headless run) costs only its size.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class Texture {
public:
    // Refuses (returns null and logs) a size of 0, over 8192 per side, or pixels that are not width*height*4.
    static std::shared_ptr<Texture> Create(int width, int height, std::vector<std::uint8_t> rgba,
                                           std::string name = {});
    // A single-colour texture (placeholders, tests).
    static std::shared_ptr<Texture> Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                          std::uint8_t a = 255, std::string name = {});
    // Fills the width*height*4 bytes it is given, all zero before, once.
    using Painter = std::function<void(std::span<std::uint8_t> rgba)>;
    // A texture whose pixels `paint` makes when they are first read. Refused like Create for a bad size, and
    // for no painter.
    static std::shared_ptr<Texture> Painted(int width, int height, Painter paint, std::string name = {});

    static constexpr int kMaxSide = 8192;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::vector<std::uint8_t>& pixels() const {
        if (painter_) Paint();
        return pixels_;
    }
    // Replaces the pixels; refused (false) when the size does not match width*height*4.
    bool SetPixels(std::vector<std::uint8_t> rgba);
    std::uint64_t revision() const { return revision_; }

private:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name);
    void Paint() const;
    int width_;
    int height_;
    // Painted on first read: both change inside a const read, once.
    mutable std::vector<std::uint8_t> pixels_;
    mutable Painter painter_;
    std::string name_;
    std::uint64_t revision_ = 1;
};

}  // namespace platform
