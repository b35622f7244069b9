#include <memory>
#include <string>

#include "render/DesktopWindow.h"
#include "render/SdlMixerAudioBackend.h"
#include "render/WindowModule.h"

// The module's entry point: the program finds it by name once it has loaded the module.
extern "C" const render::WindowModule* cricket_window_module() {
    static const render::WindowModule module{
        .openWindow = [](const render::WindowOptions& options, std::string& error) -> std::unique_ptr<render::Window> {
            return render::DesktopWindow::Open(options, error);
        },
        .openMixer = [](std::string& error) -> std::unique_ptr<platform::AudioBackend> {
            return render::SdlMixerAudioBackend::Open(error);
        },
    };
    return &module;
}
