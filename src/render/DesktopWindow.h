// The desktop front-end: a window with an OpenGL 3.3 core context that shows the running engine's scene
// (every enabled camera's view, then the UI canvases) after each frame, and feeds the engine's input step
// from the mouse and keyboard. Minimising the window pauses the game (no frames run) and restoring it
// resumes it, as a phone does when the game goes to the background. Game code never sees this class.
// Contract: main thread; one window at a time. Open gives null with the reason when there is no display
// (a hidden window may draw without one, off-screen) or no suitable OpenGL. Destroy the window (or Detach)
// before the engine it is attached to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/app/Engine.h"
#include "render/CanvasRenderer.h"
#include "render/SceneRenderer.h"
#include "render/WindowModule.h"

struct SDL_Window;

namespace render {

class FontLibrary;
class FrameTarget;
class TextureCache;
class WindowInput;
struct WindowSignals;

class DesktopWindow : public Window {
public:
    static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options, std::string& error);
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // From now on the engine's input step reads this window and every frame ends with a picture.
    void Attach(platform::Engine& engine) override;
    void Detach();
    // Between two frames: acts on minimise (pause, wait without frames until restored, resume).
    void BetweenFrames() override;
    bool closeRequested() const override;

    // Draws the scene as it is now (the attached engine does this after every frame).
    void RenderFrame() override;
    // Whether the attached engine's frames end with a picture (on by default; a test that only plays through
    // the window's input may turn it off and draw the frames it looks at itself).
    void DrawEveryFrame(bool draw) { drawEveryFrame_ = draw; }
    // The drawing size in pixels.
    glm::ivec2 size() const;
    // The last picture drawn: RGBA8, top row first.
    std::vector<std::uint8_t> ReadPixels() const;
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const override;

    const SceneRenderer::Stats& sceneStats() const { return scene_->lastFrame(); }
    const CanvasRenderer::Stats& canvasStats() const { return canvas_->lastFrame(); }
    // The OpenGL renderer's name ("llvmpipe ..." in software).
    const std::string& glRenderer() const { return glRenderer_; }

private:
    DesktopWindow() = default;
    void Pump();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool hidden_ = false;
    bool drawEveryFrame_ = true;
    std::string glRenderer_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<FrameTarget> target_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<CanvasRenderer> canvas_;
    std::unique_ptr<WindowInput> input_;
    std::unique_ptr<WindowSignals> signals_;
    platform::Engine* engine_ = nullptr;
    std::vector<platform::HookId> hooks_;
};

}  // namespace render
