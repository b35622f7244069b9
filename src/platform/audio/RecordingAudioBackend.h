// The silent backend: plays nothing, records every play, stop and volume change so tests can assert.
// Contract: main thread. Clips load from a WAV file's header (length from its data size) or from lengths
// registered with AddClip, which also lets a test use clips that have no file.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

class RecordingAudioBackend : public AudioBackend {
public:
    enum class Kind { Play, Stop, Volume };
    struct Event {
        Kind kind;
        int channel;
        std::string clip;    // Play: the clip's name
        bool loop = false;   // Play
        float volume = 0.f;  // Play, Volume
    };

    std::optional<LoadedClip> LoadClip(const std::string& name, const std::string& path) override;
    void Play(int channel, int clipId, bool loop, float volume) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;

    // Makes `name` loadable without a file.
    void AddClip(const std::string& name, float length);
    const std::vector<Event>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }

    // The recording backend installed now, or null when another backend is installed.
    static RecordingAudioBackend* Installed();

private:
    std::map<std::string, float> registered_;
    std::vector<std::string> clipNames_;  // index + 1 = clip id
    std::vector<Event> events_;
};

}  // namespace platform
