/*
 * Builds the client's settings in layers: defaults from the environment's folders, then a JSON
 * file, then overrides by name. The file and the overrides share one path: FindKey looks the name
 * up in kKeys, and Assign checks the value by its kind and stores it through a member pointer.
 * Failures come back as error text. The two layers differ in how they treat unknown names and
 * relative paths.
 */
#include "platform/settings/Settings.h"

#include <cstdlib>
#include <string_view>

#include "platform/json/Json.h"
#include "platform/json/ParseText.h"
#include "platform/log/Log.h"
#include "platform/store/Files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCategory = "settings";
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

enum class Kind { Url, Text, Version, Path };

// One of the two member pointers is set per entry: path for Kind::Path, text for the other kinds.
// Assign picks the pointer by kind without testing it, so a new entry must fill the matching one.
struct Key {
    std::string_view name;
    Kind kind;
    std::string Settings::*text = nullptr;
    fs::path Settings::*path = nullptr;
};

constexpr Key kKeys[] = {
    {"baseUrl", Kind::Url, &Settings::baseUrl},
    {"platform", Kind::Text, &Settings::platform},
    {"version", Kind::Version, &Settings::version},
    {"envelopeKeyFile", Kind::Path, nullptr, &Settings::envelopeKeyFile},
    {"caFile", Kind::Path, nullptr, &Settings::caFile},
    {"dataDir", Kind::Path, nullptr, &Settings::dataDir},
    {"graphUrl", Kind::Url, &Settings::graphUrl},
    {"socialAppId", Kind::Text, &Settings::socialAppId},
};

// Names must match exactly, including case. Null means unknown, and the caller decides whether
// that is an error.
const Key* FindKey(std::string_view name) {
    for (const Key& key : kKeys) {
        if (key.name == name) return &key;
    }
    return nullptr;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string Problem(const Key& key, std::string_view what) {
    return "settings key \"" + std::string(key.name) + "\" " + std::string(what);
}

// Checks one value and stores it; relative paths are taken from `base` when it is set.
std::string Assign(Settings& settings, const Key& key, const std::string& value, const fs::path& base) {
    switch (key.kind) {
        case Kind::Url:
            // The prefix test comes first, so back() is never called on an empty value. An address
            // ending in "/api" is refused, one ending in "/api/" passes.
            if (!(StartsWith(value, "http://") || StartsWith(value, "https://")) || value.back() != '/') {
                return Problem(key, "must be an http:// or https:// address ending in \"/\"");
            }
            break;
        case Kind::Version:
            // The parsed number serves as a test only; the text itself is stored below.
            if (!ParseDouble(value)) return Problem(key, "must be one decimal number, such as \"1.7\"");
            break;
        case Kind::Path:
            if (value.empty()) return Problem(key, "must name a file or folder");
            // With base "/etc/app", "ca.pem" becomes "/etc/app/ca.pem", while "/x/ca.pem" stays as
            // it is.
            settings.*key.path = base.empty() || fs::path(value).is_absolute() ? fs::path(value) : base / value;
            // Paths must return here, because key.text is null for them.
            return {};
        case Kind::Text:
            // Other text keys, such as socialAppId, may be empty.
            if (value.empty() && key.text == &Settings::platform) return Problem(key, "must not be empty");
            break;
    }
    settings.*key.text = value;
    return {};
}

fs::path EnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable is null, which must not reach the path constructor; unset and empty both
    // give an empty path.
    return value ? fs::path(value) : fs::path();
}

// An XDG folder counts only when absolute; otherwise the fallback below HOME serves.
fs::path XdgFolder(const fs::path& configured, const fs::path& home, std::string_view fallback) {
    // An unset variable arrives as an empty path, which is not absolute, so it takes the fallback
    // as well.
    if (configured.is_absolute()) return configured;
    return home.empty() ? fs::path() : home / fallback;
}

}  // namespace

SettingsEnvironment SettingsEnvironment::FromProcess() {
    return {EnvironmentPath("HOME"), EnvironmentPath("XDG_CONFIG_HOME"), EnvironmentPath("XDG_DATA_HOME")};
}

fs::path SettingsEnvironment::ConfigDir() const {
    return XdgFolder(xdgConfigHome, home, ".config") / "cricket";
}

fs::path SettingsEnvironment::DataDir() const {
    return XdgFolder(xdgDataHome, home, ".local/share") / "cricket";
}

Settings DefaultSettings(const SettingsEnvironment& environment) {
    Settings settings;
    settings.envelopeKeyFile = environment.ConfigDir() / "envelope.key";
    settings.caFile = environment.ConfigDir() / "ca.pem";
    settings.dataDir = environment.DataDir();
    return settings;
}

fs::path DefaultSettingsFile(const SettingsEnvironment& environment) {
    return environment.ConfigDir() / "settings.json";
}

LoadedSettings LoadSettings(const fs::path& file, bool mustExist, const SettingsEnvironment& environment) {
    LoadedSettings result;
    const FileRead read = ReadSmallFile(file, kMaxSettingsBytes);
    // Only a missing file falls back to the defaults; one that is too large or unreadable is an
    // error even when it is optional.
    if (read.status == FileRead::Status::Missing && !mustExist) {
        result.settings = DefaultSettings(environment);
        return result;
    }
    if (!read.ok()) {
        result.error = "the settings file " + file.string() +
                       (read.status == FileRead::Status::Missing    ? " does not exist"
                        : read.status == FileRead::Status::TooLarge ? " is too large"
                                                                    : " cannot be read");
        return result;
    }
    const ParsedJson parsed = ParseNetworkJson(read.bytes, {.maxDepth = 4, .maxBytes = kMaxSettingsBytes});
    if (!parsed || !parsed.value->is_object()) {
        result.error = "the settings file " + file.string() + " is not a JSON object" +
                       (parsed ? std::string() : " (" + parsed.error + ")");
        return result;
    }
    // Filled as a local and moved into result at the end, so an error part-way returns no
    // half-applied settings.
    Settings settings = DefaultSettings(environment);
    // A bare "settings.json" has no parent folder; "." then serves as base, and "ca.pem" becomes
    // "./ca.pem".
    const fs::path base = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (const auto& [name, value] : parsed.value->items()) {
        const Key* key = FindKey(name);
        if (!key) {
            // The name comes from the file, so at most 40 bytes of it are logged.
            LogWarning(kCategory, "unknown key \"" + name.substr(0, 40) + "\" in " + file.string() + " ignored");
            continue;
        }
        if (!value.is_string()) {
            result.error = Problem(*key, "must be a text") + " in " + file.string();
            return result;
        }
        if (std::string error = Assign(settings, *key, value.get<std::string>(), base); !error.empty()) {
            result.error = error + " in " + file.string();
            return result;
        }
    }
    result.settings = std::move(settings);
    return result;
}

// Unlike in the file, an unknown name is an error here. The map yields names in sorted order, so
// when "version" is bad, a given "baseUrl" has already been applied.
std::string ApplySettingsOverrides(Settings& settings, const std::map<std::string, std::string>& overrides) {
    for (const auto& [name, value] : overrides) {
        const Key* key = FindKey(name);
        if (!key) return "there is no setting named \"" + name + "\"";
        // The empty base leaves relative paths as typed, to be resolved against the working
        // directory when used.
        if (std::string error = Assign(settings, *key, value, {}); !error.empty()) return error;
    }
    return {};
}

}  // namespace platform
