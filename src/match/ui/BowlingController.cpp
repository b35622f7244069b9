#include "match/ui/BowlingController.h"

#include "core/GS.h"
#include "match/engine/Ball.h"
#include "match/players/Umpire.h"
#include "platform/object/Methods.h"
#include "platform/random/Random.h"

using platform::Random;

void BowlingController::RegisterMethods() {
    platform::Methods::Register<BowlingController>("CheckTimeOut", &BowlingController::CheckTimeOut);
}

void BowlingController::SetPredefData() {
    GS* gs = GS::Inst;
    if (!gs) return;
    if (Ball* ball = Ball::Inst) ball->isCut = false;
    gs->SlideFactor = Random::Range(0, 2);
    gs->CatchGestureID = Random::Range(1, 6);
    gs->KeeperStanceID = Random::Range(0, 16);
    gs->LBWApealID = Random::Range(3, 5);
    gs->BKFieldID = Random::Range(0, 4);
    gs->CutID = Random::Range(0, 100) >= 80 ? 1 : 0;
    gs->OutGestureID = Random::Range(1, 4);
    gs->EntryGestureID = Random::Range(1, 6);
    gs->BowlerPickID = Random::Range(0, 2);
    gs->GroundTxtDispID = Random::Range(0, 8);
    gs->OnePitchID = Random::Range(0, 2);
    gs->LegByeHitDirAngle = Random::Range(0, 2) == 0 ? Random::Range(280, 330) : Random::Range(45, 100);
    gs->BatsmanDiveID = Random::Range(0, 100) >= 80 ? 3 : 2;
    gs->winGesterId = gs->SlideFactor;
}

void BowlingController::SetTUTTimerLocal() { Invoke("CheckTimeOut", kLocalTimeOutSeconds); }

void BowlingController::ResetTUTTimerLocal() {
    if (IsInvoking("CheckTimeOut")) CancelInvoke("CheckTimeOut");
}

void BowlingController::CheckTimeOut() {
    GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo || gs->curInningInfo->isFinished) {
        ResetTUTTimerLocal();
        return;
    }
    if (Umpire* umpire = Umpire::Inst) StartCoroutine(umpire->OnResetCurrentBall("CheckTimeOut", 0.f));
}
