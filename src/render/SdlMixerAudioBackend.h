// Sound through SDL_mixer: clips decoded from their files (WAV or Ogg) once, each AudioSource channel
// played on a mixer channel of its own while it sounds (mixer channels are reused once quiet).
// Contract: main thread. Open() starts SDL audio and the mixer; it gives null with a reason when the
// machine has no sound output, and the caller keeps the silent backend. Never throws.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace render {

class SdlMixerAudioBackend : public platform::AudioBackend {
public:
    static std::unique_ptr<SdlMixerAudioBackend> Open(std::string& error);
    ~SdlMixerAudioBackend() override;

    std::optional<platform::LoadedClip> LoadClip(const std::string& name, const std::string& path) override;
    void Play(int channel, int clipId, bool loop, float volume) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;

    // The mixer channel a source channel plays on now, or -1 (tests).
    int MixerChannelOf(int channel) const;
    bool IsSounding(int channel) const;

private:
    SdlMixerAudioBackend() = default;
    int MixerChannelFor(int channel);

    std::vector<Mix_Chunk*> chunks_;  // clip id - 1
    std::map<int, int> mixerOf_;      // source channel -> mixer channel
    std::vector<int> ownerOf_;        // mixer channel -> source channel, or -1
};

}  // namespace render
