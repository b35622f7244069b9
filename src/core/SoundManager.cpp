/*
 * Drives three audio sources from the isON flag, which Awake loads from the stored "SFX" setting.
 * Playing a clip goes through ClipAt, which turns a bad index into a log line and no sound. Volume
 * changes go through Fade, whose tweens all belong to this object, so cancelling them affects
 * music and crowd alike.
 */
#include "core/SoundManager.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"

namespace {

constexpr const char* kLog = "SoundManager";
constexpr float kMusicVolume = 0.5f;
constexpr float kCrowdVolume = 0.7f;

// The clip of a scene-set list, or null with a log line when the index is outside it.
const SoundManager::Clip* ClipAt(const std::vector<SoundManager::Clip>& clips, int index, const char* list) {
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size()) {
        platform::LogWarning(kLog, std::string(list) + " has no clip " + std::to_string(index));
        return nullptr;
    }
    return &clips[static_cast<std::size_t>(index)];
}

platform::Tween Fade(platform::GameObject& owner, float from, float to, float seconds,
                     platform::Handle<platform::AudioSource> source) {
    // The handle is captured by value and looked up at each step, so a source destroyed during the
    // fade is skipped.
    return platform::Tween::Value(owner, from, to, seconds,
                                  [source](float volume) {
                                      if (platform::AudioSource* audio = source.get()) audio->SetVolume(volume);
                                  })
        .SetEase(platform::Ease::OutExpo)
        .SetIgnoreTimeScale(true);
}

}  // namespace

void SoundManager::Awake() {
    // The default is written only on the first run, so a stored choice survives; any value other
    // than "ON" means off.
    if (!platform::Prefs::HasKey("SFX")) platform::Prefs::SetString("SFX", "ON");
    isON = platform::Prefs::GetString("SFX") == "ON";
}

void SoundManager::PlayBG(int clipID) {
    platform::AudioSource* music = BGAudio.get();
    const Clip* clip = ClipAt(BG, clipID, "BG");
    if (music == nullptr || clip == nullptr) return;
    // The music is started even with sound off, but muted, so that UnMuteAudio only has to lift
    // the mute.
    if (!isON) music->SetMute(true);
    music->SetClip(*clip);
    music->Play();
}

void SoundManager::StopBG() {
    if (platform::AudioSource* music = BGAudio.get()) music->Stop();
}

void SoundManager::FadeBG(int val) {
    if (val > 0) {
        Fade(*gameObject(), 0.f, kMusicVolume, 3.f, BGAudio);
    } else {
        Fade(*gameObject(), kMusicVolume, 0.f, 3.f, BGAudio);
    }
}

void SoundManager::PlaySFX(int clipID) {
    if (!isON) return;
    platform::AudioSource* effects = SFXAudio.get();
    const Clip* clip = ClipAt(SFX, clipID, "SFX");
    if (effects == nullptr || clip == nullptr) return;
    effects->SetClip(*clip);
    effects->Play();
}

void SoundManager::PlayCroudChears() {
    if (!isON) return;
    platform::AudioSource* crowd = ChearsAudio.get();
    if (crowd == nullptr) return;
    // Silence comes first, so the crowd does not start at the volume a former cheer left.
    crowd->SetVolume(0.f);
    // A music fade under way stops where it is.
    platform::Tween::CancelAll(*gameObject());
    // This has to follow the cancel, which would otherwise remove the new swell as well. The
    // fade-out is chained to its completion.
    Fade(*gameObject(), 0.f, kCrowdVolume, 1.f, ChearsAudio).OnComplete([this] { FadeCrowdOut(); });
    crowd->Play();
}

void SoundManager::FadeCrowdOut() {
    // Counted from the start of the cheer, the fade begins at 1 + 3 = 4 s and ends at 7 s.
    Fade(*gameObject(), kCrowdVolume, 0.f, 3.f, ChearsAudio).SetDelay(3.f);
}

void SoundManager::MuteAudio() {
    SetAllMuted(true);
    // Only the flag in memory changes here; the stored "SFX" value is not written.
    isON = false;
}

void SoundManager::UnMuteAudio() {
    SetAllMuted(false);
    isON = true;
}

void SoundManager::MuteOnNwkError() {
    if (isON) SetAllMuted(true);
}

void SoundManager::UnMuteOnNwJoin() {
    // With sound switched off by the player, a restored connection must not make the sources
    // audible.
    if (isON) SetAllMuted(false);
}

void SoundManager::SetAllMuted(bool muted) {
    for (const auto& source : {BGAudio, SFXAudio, ChearsAudio}) {
        if (platform::AudioSource* audio = source.get()) audio->SetMute(muted);
    }
}
