// The sound output behind AudioSource: load a clip, play it on a channel, stop, set volume.
// Contract: main thread only. One backend is installed at a time (Audio::SetBackend); the silent
// RecordingAudioBackend is installed by default so headless runs and tests make no sound. A backend
// never throws: a clip it cannot load is refused (nullopt) and the caller logs it.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

// What a backend knows about a loaded clip.
struct LoadedClip {
    int id = 0;          // backend's own key, passed back to Play
    float length = 0.f;  // seconds
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // `path` is the clip's file under the sounds folder, or empty when no file was found (a backend that
    // needs a file refuses it then); `name` is the clip's name (no extension).
    virtual std::optional<LoadedClip> LoadClip(const std::string& name, const std::string& path) = 0;
    // Starts `clipId` from the beginning on `channel` (a channel plays one clip; a new Play replaces it).
    virtual void Play(int channel, int clipId, bool loop, float volume) = 0;
    virtual void Stop(int channel) = 0;
    // 0 silent .. 1 full; mute is volume 0 here.
    virtual void SetVolume(int channel, float volume) = 0;
};

// The installed backend and the sounds folder clips load from.
class Audio {
public:
    static AudioBackend& Backend();
    // Null puts the default recording backend back.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Default: <assets>/sounds.
    static const std::string& SoundsFolder();
    static void SetSoundsFolder(std::string folder);
    // A fresh channel number for a new AudioSource.
    static int NewChannel();
};

}  // namespace platform
