// Text resources shipped in the assets folder, by name: "FildingPos/RIGHTY_1" is <assets>/FildingPos/RIGHTY_1.txt.
// Contract: a name is '/'-separated parts of letters, digits, '_' and '-'; anything else (.., absolute paths, odd
// characters) is refused with a log line and nullopt, as is a missing or oversized file. Any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class TextResources {
public:
    static std::optional<std::string> Load(std::string_view name);
    static bool IsValidName(std::string_view name);

    // The assets folder: CRICKET_ASSETS_DIR from the build unless set here (tests, packaged builds).
    static void SetAssetsDir(std::filesystem::path folder);
    static std::filesystem::path AssetsDir();
};

}  // namespace platform
