/*
 * Finds the running executable through /proc, opens the window module beside it and keeps the
 * module's answer, or the failure text, in statics for later calls.
 */
#include "app/WindowLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace window_loader {

const render::WindowModule* Load(std::string& error) {
    static const render::WindowModule* loaded = nullptr;
    static std::string failure;
    // A failure sticks as well: later calls skip the attempt and get the same text.
    if (loaded == nullptr && failure.empty()) {
        // Only the module built beside this program: never one named by the environment or the command line.
        std::error_code code;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", code);
        if (code) {
            failure = "cannot find the program's folder: " + code.message();
        } else {
            const std::filesystem::path file = program.parent_path() / render::kWindowModuleFile;
            // RTLD_NOW makes an unresolved symbol fail here, with a reason, instead of at a later
            // call into the module.
            void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
            const auto entry =
                module ? reinterpret_cast<render::WindowModuleEntry>(dlsym(module, render::kWindowModuleEntry))
                       : nullptr;
            loaded = entry ? entry() : nullptr;
            if (loaded == nullptr) {
                // dlerror() can give null when the entry was found but returned null, hence the
                // fallback text.
                const char* why = dlerror();
                failure = "cannot load the window's module " + file.string() + ": " + (why ? why : "no entry point");
            }
        }
    }
    if (loaded == nullptr) error = failure;
    return loaded;
}

}  // namespace window_loader
