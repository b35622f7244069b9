// The client's settings: a JSON file of optional keys with sane defaults, then command-line overrides.
// Contract: unknown keys are ignored with a warning; a wrong type or value, or a named file that is missing, is a
// clear error and no Settings; values are never logged (unknown key names are). Any thread.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform {

struct Settings {
    std::string baseUrl = "https://127.0.0.1:7443/";         // the game server's HTTP base, ending in "/"
    std::string platform = "android";                        // what the version gate and "det" see
    std::string version = "1.7";                             // one decimal number as text
    std::filesystem::path envelopeKeyFile;                   // key on line 1, IV on line 2
    std::filesystem::path caFile;                            // CA certificates the server must verify against
    std::filesystem::path dataDir;                           // preferences, protected storage, pictures
    std::string graphUrl = "https://127.0.0.1:7443/graph/";  // the social identity service
    std::string socialAppId = "cricket-dev";
};

// Where the defaults come from; FromProcess reads HOME, XDG_CONFIG_HOME and XDG_DATA_HOME.
struct SettingsEnvironment {
    std::filesystem::path home;
    std::filesystem::path xdgConfigHome;
    std::filesystem::path xdgDataHome;

    static SettingsEnvironment FromProcess();
    std::filesystem::path ConfigDir() const;  // <config>/cricket
    std::filesystem::path DataDir() const;    // <data>/cricket
};

struct LoadedSettings {
    std::optional<Settings> settings;
    std::string error;  // why there are no settings; empty on success

    explicit operator bool() const { return settings.has_value(); }
};

Settings DefaultSettings(const SettingsEnvironment& environment);
std::filesystem::path DefaultSettingsFile(const SettingsEnvironment& environment);

// Reads `file` over the defaults. A missing file gives the defaults unless `mustExist` (it was named by the
// user). Relative paths in the file are taken from the file's folder.
LoadedSettings LoadSettings(const std::filesystem::path& file, bool mustExist,
                            const SettingsEnvironment& environment = SettingsEnvironment::FromProcess());

// Applies command-line values by the file's key names ("baseUrl" -> value). Returns the error, empty when all
// applied; on an error `settings` keeps the values applied before it.
std::string ApplySettingsOverrides(Settings& settings, const std::map<std::string, std::string>& overrides);

}  // namespace platform
