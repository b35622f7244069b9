// Music, short effects and crowd cheers through three audio sources, under the stored sound setting "SFX".
// Contract: main thread. Published in SoundManager::Inst. While sound is off (isON false) effects and cheers are
// not started and music plays muted, so turning sound on makes it audible at once. The network mute and unmute
// only touch the sources when sound is on and leave isON alone. Fades are value tweens on this object that
// ignore the time scale; a cheer stops every tween of this object first.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"

class SoundManager : public platform::Published<SoundManager> {
public:
    using Clip = std::shared_ptr<platform::AudioClip>;

    // Fields in declaration order (Inst comes from Published); all but isON are set in the scene.
    std::vector<Clip> BG;   // music: 0 the lobby's, 1 the match's
    std::vector<Clip> SFX;  // effects: 0 is the one played
    platform::Handle<platform::AudioSource> BGAudio;
    platform::Handle<platform::AudioSource> SFXAudio;
    platform::Handle<platform::AudioSource> ChearsAudio;
    bool isON = true;

    void Awake() override;

    void PlayBG(int clipID);
    void StopBG();
    // Music fades in to 0.5 (val > 0) or out to 0 over 3 s.
    void FadeBG(int val);
    void PlaySFX(int clipID);
    // The crowd swells to 0.7 over 1 s, holds 3 s and fades out over 3 s; the source plays on silently after.
    void PlayCroudChears();
    void MuteAudio();
    void UnMuteAudio();
    void MuteOnNwkError();
    void UnMuteOnNwJoin();

private:
    void SetAllMuted(bool muted);
    void FadeCrowdOut();
};
