/*
 * Plays a clip on the source's own channel and tracks its progress locally. The backend is told of
 * starts, stops and volume changes but is not asked whether a clip has ended; Update decides that
 * by adding up real time against the clip's length. The playing flag gates the calls to the
 * backend, so settings changed while silent are only stored and reach it with the next Play.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioBackend.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace platform {

AudioSource::AudioSource() : channel_(Audio::NewChannel()) {}

AudioSource::~AudioSource() {
    if (playing_) Audio::Backend().Stop(channel_);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float v) {
    // NaN needs its own case: clamp would let it through, and it would never compare equal to the
    // stored volume.
    v = std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
    if (v == volume_) return;
    volume_ = v;
    if (playing_) Audio::Backend().SetVolume(channel_, effectiveVolume());
}

void AudioSource::SetMute(bool m) {
    if (m == mute_) return;
    mute_ = m;
    if (playing_) Audio::Backend().SetVolume(channel_, effectiveVolume());
}

void AudioSource::Play() {
    if (!clip_) return;
    if (gameObject() == nullptr) {
        LogWarning("audio", "play refused: the source is on no object");
        return;
    }
    if (!gameObject()->activeInHierarchy() || !enabled()) {
        LogWarning("audio", "play refused: the source on " + name() + " is not active");
        return;
    }
    Audio::Backend().Play(channel_, clip_->backendId(), loop, effectiveVolume());
    playing_ = true;
    time_ = 0.f;
}

void AudioSource::Stop() {
    if (!playing_) return;
    Audio::Backend().Stop(channel_);
    playing_ = false;
    time_ = 0.f;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_ && !playing_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (!playing_ || !clip_) return;
    // Sound runs in real time whatever the game's time scale.
    time_ += Time::unscaledDeltaTime();
    const float length = clip_->length();
    if (time_ < length) return;
    if (loop && length > 0.f) {
        // Keeps the overshoot, so 2.5 s into a 2 s loop becomes 0.5 s. A looping clip of length
        // zero takes the other branch and ends, as there is nothing to wrap by.
        time_ = std::fmod(time_, length);
    } else {
        playing_ = false;
        time_ = 0.f;
    }
}

}  // namespace platform
