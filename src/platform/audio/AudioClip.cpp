/*
 * Turns a clip name into a loaded clip: checks the name, looks for its file, then asks the
 * installed backend, whose id and length the clip keeps.
 */
#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <system_error>

#include "platform/audio/AudioBackend.h"
#include "platform/log/Log.h"

namespace platform {

bool AudioClip::IsValidName(const std::string& name) {
    // Single dots are allowed, so "a.b" passes while "a..b" is refused; slashes fail the character
    // test below.
    if (name.empty() || name.size() > 64 || name.find("..") != std::string::npos) return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
    // The name comes from scene data; it must never reach outside the sounds folder.
    if (!IsValidName(name)) {
        LogWarning("audio", "clip name refused: \"" + name + "\"");
        return nullptr;
    }
    std::string path;
    for (const char* ext : {".wav", ".ogg"}) {
        const std::string candidate = Audio::SoundsFolder() + "/" + name + ext;
        // With an error code, a failed lookup counts as no file instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            path = candidate;
            break;
        }
    }
    // Asked even when `path` is empty, since a backend may know the name without a file.
    const auto loaded = Audio::Backend().LoadClip(name, path);
    if (!loaded) {
        LogWarning("audio", "clip not loaded: " + name);
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, loaded->length, loaded->id);
}

}  // namespace platform
