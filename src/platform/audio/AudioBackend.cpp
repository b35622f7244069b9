/*
 * Keeps the installed backend and the sounds folder in function-local statics, made on first use,
 * and hands out channel numbers.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/RecordingAudioBackend.h"

namespace platform {

namespace {

std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<RecordingAudioBackend>();
    return backend;
}

std::string& Folder() {
    static std::string folder = std::string(CRICKET_ASSETS_DIR) + "/sounds";
    return folder;
}

int lastChannel = 0;

}  // namespace

AudioBackend& Audio::Backend() {
    return *Installed();
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The previous backend is destroyed here, so a reference kept from Backend() must not be used
    // afterwards.
    Installed() = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
}

const std::string& Audio::SoundsFolder() {
    return Folder();
}

void Audio::SetSoundsFolder(std::string folder) {
    Folder() = std::move(folder);
}

int Audio::NewChannel() {
    // Counts up from 1; a destroyed source's number is not reused.
    return ++lastChannel;
}

}  // namespace platform
