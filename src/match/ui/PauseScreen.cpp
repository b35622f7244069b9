/*
 * Animates the pause overlay and carries out its buttons. MovePauseScreen starts the tweens, and
 * MoveStrips feeds each step to OnMoveStrips. Button words reach OnPauseOptionSelect, which is
 * registered by name. "Resume", "BTC" and "Auto" release the paused clock, while "Menu" and
 * "sound" leave it alone. The sound choice lives in the "SFX" preference, which Start applies and
 * ToggleSound flips.
 */
#include "match/ui/PauseScreen.h"

#include "core/GS.h"
#include "core/SoundManager.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchTimeScale.h"
#include "match/ui/BowlingController.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "match/ui/InteractiveHelp.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"

using namespace Halvex::Cricket::Engine;

namespace {

void SetPicture(const platform::Handle<platform::Image>& image, const std::shared_ptr<platform::Sprite>& sprite) {
    if (image) image->sprite = sprite;
}

// Moves a strip sideways only, keeping the height it already has.
void PlaceX(const platform::Handle<platform::RectTransform>& rect, float x) {
    if (rect) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
}

// No current innings counts as not batting, so the bowling picture and bowling auto-play are
// chosen then.
bool LocalBats() {
    const MatchData* inning = GS::CurrentInning();
    return inning && inning->isMyBatting;
}

void HideOverlay() {
    if (HUDManager* hud = HUDManager::Inst; hud && hud->PauseScreenRect) {
        hud->PauseScreenRect->gameObject()->SetActive(false);
    }
}

}  // namespace

void PauseScreen::RegisterMethods() {
    platform::Methods::Register<PauseScreen>("OnPauseOptionSelect", &PauseScreen::OnPauseOptionSelect);
}

void PauseScreen::Start() {
    // Its buttons are arranged once the overlay has come up: nothing under it may change while it activates.
    const int mode = static_cast<int>(GS::CurrentMode());
    // Both buttons are switched off first, so at most one shows whatever state the scene gave
    // them.
    if (BackBtn) BackBtn->SetActive(false);
    if (ResumeBtn) ResumeBtn->SetActive(false);
    // Server-run matches never stop: they go back to the game instead of resuming it.
    if (mode < 4) {
        if (BackBtn) BackBtn->SetActive(true);
    } else if (ResumeBtn) {
        ResumeBtn->SetActive(true);
    }
    SetPicture(autoplayIcon, LocalBats() ? battingIcon : bowlingIcon);
    if (AutoPlay) AutoPlay->SetActive(GS::CurrentMode() == GameMode::Practice);
    SoundManager* sound = SoundManager::Inst;
    // With no stored preference the sound is on; any stored value other than "ON" counts as off.
    if (platform::Prefs::GetString("SFX", "ON") == "ON") {
        SetPicture(SoundIcon, SoundSprite.Normal);
        if (sound) sound->UnMuteAudio();
    } else {
        SetPicture(SoundIcon, SoundSprite.Selected);
        if (sound) sound->MuteAudio();
    }
}

void PauseScreen::MovePauseScreen(bool isIN) {
    // Only closing touches the clock here. Opening can run while it is stopped, because the tweens
    // ignore the time scale.
    if (!isIN) MatchTimeScale::SetPaused(false);
    // Opening runs the value from 2500 to 0 and closing from 0 to 2500.
    MoveStrips(isIN ? kStripsOut : 0.f, isIN ? 0.f : kStripsOut);
    if (PauseOptionsObj) {
        const float s = isIN ? 1.f : 0.f;
        platform::Tween::Scale(*PauseOptionsObj, {s, s, 1.f}, isIN ? 1.f : 0.2f)
            .SetEase(platform::Ease::OutExpo)
            .SetIgnoreTimeScale(true);
    }
    // The mini-map goes behind as the overlay comes in and returns to the front as it leaves.
    if (GroundView* map = GroundView::Inst) map->SetInFront(!isIN);
}

void PauseScreen::MoveStrips(float from, float to) {
    platform::Tween::Value(*gameObject(), from, to, 1.f, [this](float v) { OnMoveStrips(v); })
        .SetEase(platform::Ease::OutExpo)
        .SetIgnoreTimeScale(true);
}

// One value drives both strips as mirror images: at 2500 blue stands at -2500 and yellow at 2500,
// and at 0 both are centred.
void PauseScreen::OnMoveStrips(float val) {
    PlaceX(BlueStrip, -val);
    PlaceX(YellowStrip, val);
}

void PauseScreen::OnPauseOptionSelect(std::string arg) {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    GS* gs = GS::Inst;
    if (arg == "Resume") {
        MovePauseScreen(false);
        HideOverlay();
    } else if (arg == "Menu") {
        // Only opens the HUD's alert box; the overlay stays up and the clock is not released here.
        if (HUDManager* hud = HUDManager::Inst) hud->ShowAlertBox(true);
    } else if (arg == "sound") {
        ToggleSound();
    } else if (arg == "BTC") {
        MatchTimeScale::SetPaused(false);
        if (gs) {
            // Both flags are set before the alert's "OK" is triggered from code below, so the
            // HUD's handler runs with them already in place.
            gs->isBackTOChallenge = true;
            gs->isCanRejoin = false;
        }
        if (HUDManager* hud = HUDManager::Inst) hud->OnClickAlertBtn("OK");
    } else if (arg == "Auto") {
        MatchTimeScale::SetPaused(false);
        if (BowlingController* bowling = BowlingController::Inst) bowling->ResetTUTTimerLocal();
        if (GamePlay* play = GamePlay::Inst) {
            if (LocalBats()) {
                play->AutoPlayBatting();
            } else {
                play->AutoPlayBowling();
            }
        }
        // Set even when there is no GamePlay to start the automatic play.
        if (gs) gs->AutoPlayId = 1;
        if (InteractiveHelp* help = InteractiveHelp::Inst) help->Move(false);
        HideOverlay();
    }
    // "Quit" and any other word leave the overlay as it is.
}

// Changes sound, picture and preference together: from "ON" it mutes, shows the Selected picture
// and stores "OFF". The preference is stored even without a SoundManager.
void PauseScreen::ToggleSound() {
    SoundManager* sound = SoundManager::Inst;
    if (platform::Prefs::GetString("SFX", "ON") == "ON") {
        if (sound) sound->MuteAudio();
        SetPicture(SoundIcon, SoundSprite.Selected);
        platform::Prefs::SetString("SFX", "OFF");
    } else {
        if (sound) sound->UnMuteAudio();
        SetPicture(SoundIcon, SoundSprite.Normal);
        platform::Prefs::SetString("SFX", "ON");
    }
}
