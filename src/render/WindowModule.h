// The desktop front-end as the program reaches it: the window and the sound through SDL live in a module of their
// own (kWindowModuleFile, beside the program), which the program loads only when it opens a window or draws a
// screenshot. A headless run then never loads SDL, the mixer, the fonts and the libraries they bring (some seventy,
// whose symbol look-ups were a large part of a short run's start).
// Contract: main thread. The module's entry point (kWindowModuleEntry, C linkage) gives a table that lives as long
// as the process; its open functions give null with the reason, as DesktopWindow::Open and
// SdlMixerAudioBackend::Open do.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Engine.h"
#include "platform/audio/AudioBackend.h"

namespace render {

struct WindowOptions {
    std::string title = "Cricket";
    int width = 1280;
    int height = 720;
    // Nothing is shown on screen: frames are only drawn off-screen (screenshots, tests, benchmarks).
    bool hidden = false;
};

// What the program does with a window (DesktopWindow has the whole contract).
class Window {
public:
    virtual ~Window() = default;
    virtual void Attach(platform::Engine& engine) = 0;
    virtual void BetweenFrames() = 0;
    virtual bool closeRequested() const = 0;
    virtual void RenderFrame() = 0;
    virtual bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const = 0;
};

struct WindowModule {
    std::unique_ptr<Window> (*openWindow)(const WindowOptions& options, std::string& error);
    std::unique_ptr<platform::AudioBackend> (*openMixer)(std::string& error);
};

inline constexpr const char* kWindowModuleFile = "libcricket_window.so";
inline constexpr const char* kWindowModuleEntry = "cricket_window_module";
using WindowModuleEntry = const WindowModule* (*)();

}  // namespace render
