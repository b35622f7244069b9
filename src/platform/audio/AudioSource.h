// A sound player on an object: one clip, its volume, mute and loop, play and stop.
// Contract: main thread. Play() always starts the clip from the beginning (a playing clip restarts);
// Stop() stops it; isPlaying() stays true for a looping clip until stopped and otherwise until the
// clip's length has passed in real time (audio ignores the time scale). Mute keeps the clip playing at
// volume 0 and the volume setting is kept for unmute. volume is clamped to [0, 1]. Playing without a
// clip does nothing. With playOnAwake set, the clip starts when the object becomes active.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/object/Behaviour.h"

namespace platform {

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    bool loop = false;
    bool playOnAwake = false;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Changing the clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m);

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip (wrapping for a loop).
    float time() const { return time_; }
    int channel() const { return channel_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float effectiveVolume() const { return mute_ ? 0.f : volume_; }
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.f;
    bool mute_ = false;
    bool playing_ = false;
    float time_ = 0.f;
    int channel_;
};

}  // namespace platform
