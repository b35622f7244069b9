/*
 * Plays one batsman's walk, off or on, and passes control on when it ends. Start launches
 * PlayWalk, which dresses the model, fires the gesture trigger and switches the scene's camera on;
 * OnCompleteAction later either asks the umpire for the walk-in or readies the next ball. The
 * object's name, read by IsWalkOff, picks the branch at both points, so renaming a template
 * changes the flow.
 */
#include "match/players/BatsmanEntryOut.h"

#include <string>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "match/engine/MatchRequests.h"
#include "match/players/CutSceneCamera.h"
#include "match/players/PlayerDress.h"
#include "match/players/PlayerShadow.h"
#include "match/players/Umpire.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"

using namespace Halvex::Cricket::Engine;

namespace {

constexpr const char* kLog = "BatsmanEntryOut";

// "O1".."O3" or "E1".."E5" for a per-ball gesture id; the first one for an id out of range.
std::string Gesture(char prefix, int id, int count) {
    // Ids count from 1: an EntryGestureID of 7 against a count of 5 is logged and becomes "E1".
    if (id < 1 || id > count) {
        platform::LogWarning(kLog, std::string("no gesture ") + prefix + std::to_string(id) + "; the first is played");
        id = 1;
    }
    return prefix + std::to_string(id);
}

}  // namespace

void BatsmanEntryOut::RegisterMethods() {
    platform::Methods::Register<BatsmanEntryOut>("OnCompleteAction", &BatsmanEntryOut::OnCompleteAction);
}

void BatsmanEntryOut::Awake() {
    _transCam = cam ? cam->transform() : nullptr;
    _trans = transform();
    anim = GetComponentInChildren<platform::Animator>(true);
    _pd = GetComponentInChildren<PlayerDress>(true);
}

void BatsmanEntryOut::Start() {
    StartCoroutine(PlayWalk());
}

bool BatsmanEntryOut::IsWalkOff() const {
    return gameObject()->name().find("Out") != std::string::npos;
}

platform::Routine BatsmanEntryOut::PlayWalk() {
    if (_pd) _pd->ApplyBattingSideKit();
    const GS* gs = GS::Inst;
    if (IsWalkOff()) {
        co_await platform::WaitForSeconds{0.5f};
        if (anim) anim->SetTrigger(Gesture('O', gs ? gs->OutGestureID : 1, 3));
    } else if (anim) {
        anim->SetTrigger(Gesture('E', gs ? gs->EntryGestureID : 1, 5));
    }
    // For a walk-off this comes after the half-second wait, and LateUpdate does not orbit until
    // the camera is enabled.
    if (cam) cam->SetEnabled(true);
    CricketEventManager::SetCamera(CameraTAG::NONE);
}

void BatsmanEntryOut::OnCompleteAction() {
    if (completed_) return;
    completed_ = true;
    // A walk-in, and a walk-off with nobody to follow, both take the other branch.
    if (IsWalkOff() && isCanEntry()) {
        if (Umpire* umpire = Umpire::Inst) umpire->BatsmanEntryAction();
    } else {
        MatchRequests::ReadyForNewBall();
        CricketEventManager::SetCamera(CameraTAG::PITCHCAM);
    }
    platform::Destroy(gameObject(), 1.f);
}

bool BatsmanEntryOut::isCanEntry() const {
    const GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo) return false;
    const GameMode mode = gs->gameMode;
    // These three modes go by the innings' finished flag, the others by the last-ball flag.
    if (mode == GameMode::Practice || mode == GameMode::Endless || mode == GameMode::Training) {
        return !gs->curInningInfo->isFinished;
    }
    return !gs->isLastBallOfING;
}

void BatsmanEntryOut::LateUpdate() {
    if (cam && cam->enabled() && _transCam && center) {
        CutSceneCamera::Orbit(*_transCam, center->position(), kOrbitDegreesPerSecond);
    }
    PlayerShadow::Follow(_shadow, _shadowPointer);
}
