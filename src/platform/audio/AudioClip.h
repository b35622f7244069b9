// A sound loaded by name from the sounds folder through the installed backend.
// Contract: main thread. Names are plain file stems ("click", "crowd"): letters, digits, '_', '-', '.'
// but no "..", no slashes; anything else is refused without touching the file system. Load tries
// ".wav" then ".ogg"; a missing or unreadable clip gives null and one log line.
#pragma once

#include <memory>
#include <string>

namespace platform {

class AudioClip {
public:
    static std::shared_ptr<AudioClip> Load(const std::string& name);
    // Whether `name` is an acceptable clip name.
    static bool IsValidName(const std::string& name);

    AudioClip(std::string name, float length, int backendId)
        : name_(std::move(name)), length_(length), backendId_(backendId) {}
    const std::string& name() const { return name_; }
    float length() const { return length_; }
    int backendId() const { return backendId_; }

private:
    std::string name_;
    float length_;
    int backendId_;
};

}  // namespace platform
