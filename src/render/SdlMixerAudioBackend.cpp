/*
 * Plays decoded clips through SDL_mixer for callers that use channel numbers of their own.
 * LoadClip() keeps each chunk and hands out its id, which Play() turns back into the chunk. Play()
 * also binds the caller's channel to a mixer channel, while Stop(), SetVolume() and IsSounding()
 * only look that binding up. mixerOf_ and ownerOf_ hold the binding in both directions and have to
 * change together.
 */
#include "render/SdlMixerAudioBackend.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "platform/log/Log.h"
#include "render/QuietStderr.h"

namespace render {

namespace {
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 64;
}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(std::string& error) {
    // The probe of the sound devices prints the libraries' own lines; a failure comes back in `error`.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound output: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no sound output: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    // Indexed by mixer channel: the caller's channel that took it last, or -1 if none has yet.
    backend->ownerOf_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), -1);
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Playback stops first because a sounding channel still reads from its chunk; the chunks go
    // before the mixer closes.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<platform::LoadedClip> SdlMixerAudioBackend::LoadClip(const std::string& name, const std::string& path) {
    if (path.empty()) return std::nullopt;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        platform::LogWarning("audio", "cannot decode " + name + ": " + Mix_GetError());
        return std::nullopt;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Loading converts the clip to the output format, so its bytes are counted in that format: at
    // 44100 Hz, 16-bit stereo, a frame is 4 bytes and 176400 bytes last 1 s.
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    const float length = frequency > 0 && bytesPerFrame > 0
                             ? static_cast<float>(chunk->alen) / static_cast<float>(bytesPerFrame * frequency)
                             : 0.f;
    chunks_.push_back(chunk);
    // The id is the position after the push, so the first clip gets 1 and 0 never names a clip.
    return platform::LoadedClip{static_cast<int>(chunks_.size()), length};
}

int SdlMixerAudioBackend::MixerChannelFor(int channel) {
    if (const auto it = mixerOf_.find(channel); it != mixerOf_.end()) return it->second;
    // A quiet mixer channel changes hands; when all sound, the mixer gets more.
    int chosen = -1;
    // A channel keeps its owner after its sound ends, so an owned but silent one may be taken too;
    // the lowest index wins.
    for (std::size_t m = 0; m < ownerOf_.size() && chosen < 0; ++m) {
        if (ownerOf_[m] < 0 || Mix_Playing(static_cast<int>(m)) == 0) chosen = static_cast<int>(m);
    }
    if (chosen < 0 && static_cast<int>(ownerOf_.size()) < kMostChannels) {
        chosen = static_cast<int>(ownerOf_.size());
        // Grows by 8, from 16 up to 64; the old size is the index of the first new channel.
        ownerOf_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(ownerOf_.size()) + 8)), -1);
    }
    if (chosen < 0) return -1;
    // Without this the previous owner's Stop() or SetVolume() would reach the new owner's sound.
    if (const int previous = ownerOf_[static_cast<std::size_t>(chosen)]; previous >= 0) mixerOf_.erase(previous);
    ownerOf_[static_cast<std::size_t>(chosen)] = channel;
    mixerOf_[channel] = chosen;
    return chosen;
}

void SdlMixerAudioBackend::Play(int channel, int clipId, bool loop, float volume) {
    if (clipId < 1 || clipId > static_cast<int>(chunks_.size())) return;
    const int mixer = MixerChannelFor(channel);
    if (mixer < 0) {
        platform::LogWarning("audio", "every mixer channel is sounding; a sound is dropped");
        return;
    }
    // Set before playback so that the sound does not begin at the volume left by the channel's
    // last user; 0.5 becomes 64 of 128.
    Mix_Volume(mixer, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(mixer, chunks_[static_cast<std::size_t>(clipId - 1)], loop ? -1 : 0) < 0) {
        platform::LogWarning("audio", std::string("cannot play: ") + Mix_GetError());
    }
}

void SdlMixerAudioBackend::Stop(int channel) {
    if (const int mixer = MixerChannelOf(channel); mixer >= 0) Mix_HaltChannel(mixer);
}

void SdlMixerAudioBackend::SetVolume(int channel, float volume) {
    if (const int mixer = MixerChannelOf(channel); mixer >= 0)
        Mix_Volume(mixer, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

int SdlMixerAudioBackend::MixerChannelOf(int channel) const {
    const auto it = mixerOf_.find(channel);
    return it != mixerOf_.end() ? it->second : -1;
}

bool SdlMixerAudioBackend::IsSounding(int channel) const {
    const int mixer = MixerChannelOf(channel);
    // A channel whose mixer channel was handed on reads as silent, whatever now plays there.
    return mixer >= 0 && Mix_Playing(mixer) != 0;
}

}  // namespace render
