// The settings file: any content gives settings or a clear error (the file is written to a private scratch folder
// for each input, because the loader reads files).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "platform/settings/Settings.h"

namespace {

const std::filesystem::path& ScratchFile() {
    static const std::filesystem::path file = [] {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("cricket-fuzz-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir / "settings.json";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::SettingsEnvironment environment;
    environment.home = "/nonexistent-home";
    const platform::LoadedSettings loaded = platform::LoadSettings(ScratchFile(), true, environment);
    fuzz::Require(loaded.settings.has_value() == loaded.error.empty(), "settings or an error");
    return 0;
}
