/*
 * Drives the bails, camera and time effects for one set of stumps. A bowled goes through OnBowled,
 * which builds on OnStumping, while a run-out attempt calls OnStumping alone; Reset readies the
 * end for another contact.
 */
#include "match/engine/StumpControler.h"

#include <algorithm>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "core/SoundManager.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/MatchTimeScale.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"

using namespace Halvex::Cricket::Engine;

void StumpControler::Awake() {
    anim = GetComponent<platform::Animator>();
}

void StumpControler::OnEnable() {
    CricketEventManager::OnSetCamera.Subscribe(this, &StumpControler::SetCamera);
}

void StumpControler::OnDisable() {
    CricketEventManager::OnSetCamera.Unsubscribe(this, &StumpControler::SetCamera);
}

// Leaves bailsDown alone, since that counter runs across deliveries.
void StumpControler::Reset() {
    isStumpHitted = false;
    if (anim) anim->SetTrigger("Reset");
}

void StumpControler::OnStumping() {
    ++bailsDown;
    if (anim) anim->SetTrigger("W");
}

void StumpControler::OnBowled() {
    OnStumping();
    SendStumpEventLive();
    CricketEventManager::SetCamera(CameraTAG::BOWLED);
    MatchTimeScale::SetEffect(0.2f);
    // The value climbs from 0.2 to 1.2 and HandleSlowMotion caps it at 1, so normal speed is
    // reached before the tween ends. It ignores the time scale because it would otherwise be
    // slowed by the very effect it controls.
    platform::Tween::Value(*gameObject(), 0.2f, 1.2f, 1.f, [this](float v) { HandleSlowMotion(v); })
        .SetEase(platform::Ease::InExpo)
        .SetIgnoreTimeScale(true);
    if (StumpCam) {
        platform::Tween::ShakePosition(*StumpCam->gameObject(), {0.05f, 0.05f, 0.f}, 0.25f).SetIgnoreTimeScale(true);
    }
    const GS* gs = GS::Inst;
    // Cheers are for a wicket taken by the user's side, so they are skipped while the user bats.
    if (gs && gs->curInningInfo && !gs->curInningInfo->isMyBatting) {
        if (SoundManager* sound = SoundManager::Inst) sound->PlayCroudChears();
    }
}

void StumpControler::SendStumpEventLive() {
    const GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo || gs->curInningInfo->isPlayingRobot || !gs->curInningInfo->isMyBatting) return;
    MatchRequests::Relay({{"ev", "stump"}});
}

void StumpControler::HandleSlowMotion(float val) {
    MatchTimeScale::SetEffect(std::min(val, 1.f));
}

// The camera's object name must equal the name of its tag; every other tag turns the camera off.
void StumpControler::SetCamera(CameraTAG tag) {
    if (StumpCam) StumpCam->SetEnabled(StumpCam->gameObject()->name() == EnumName(tag));
}
