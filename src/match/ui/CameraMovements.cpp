/*
 * Directs the views around a delivery by raising camera tags, and keeps the viewpoints the spider
 * camera flies to. Awake records where the viewpoints stand, ResetBowlingCamVP puts them back, and
 * UpdateCamPoint picks one from the shot type held in GamePlay. The two routines are timetables:
 * after a wait they look the shared instances up again, since one may have gone meanwhile.
 */
#include "match/ui/CameraMovements.h"

#include <string>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchTimeScale.h"
#include "match/players/BatsMan.h"
#include "match/players/WicketKeeper.h"
#include "match/ui/BattingController.h"
#include "match/ui/HUDManager.h"
#include "match/ui/InteractiveHelp.h"
#include "match/ui/SpiderCamera.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

using namespace Halvex::Cricket::Engine;

void CameraMovements::RegisterMethods() {
    platform::Methods::Register<CameraMovements>("PlayGroundCamAnim", &CameraMovements::PlayGroundCamAnim);
}

void CameraMovements::Awake() {
    if (bowlingCamVP) bowlingCamDefPos = bowlingCamVP->position();
    defpos.clear();
    // An empty viewpoint still takes a slot, so defpos keeps the indices of spiderCamVP and the
    // reset can pair them by position.
    for (const auto& point : spiderCamVP) defpos.push_back(point ? point->localPosition() : platform::vec3::zero);
}

void CameraMovements::ResetBowlingCamVP() {
    if (bowlingCamVP) bowlingCamVP->SetPosition(bowlingCamDefPos);
    for (std::size_t i = 0; i < spiderCamVP.size() && i < defpos.size(); ++i) {
        if (spiderCamVP[i]) spiderCamVP[i]->SetLocalPosition(defpos[i]);
    }
}

void CameraMovements::UpdateCamPoint() {
    const bool loft = GamePlay::Inst && GamePlay::Inst->shotTyp == ShotType::Loft;
    const int count = static_cast<int>(spiderCamVP.size());
    // The upper bound is exclusive: with four viewpoints a loft draws 1, 2 or 3. With a single
    // viewpoint even a loft uses 0.
    spiderCamId = loft && count > 1 ? platform::Random::Range(1, count) : 0;
    if (SpiderCamera* spider = SpiderCamera::Inst) {
        // With no viewpoints count is 0, so id 0 fails this test and the target becomes null
        // instead of an index past the end.
        spider->target = spiderCamId < count ? spiderCamVP[static_cast<std::size_t>(spiderCamId)] : nullptr;
    }
}

void CameraMovements::ShakeCam() {
    GamePlay* play = GamePlay::Inst;
    if (!play) return;
    const BatsmanHitSelType timing = play->ShotTimimgTyp;
    if (timing == BatsmanHitSelType::LGood || timing == BatsmanHitSelType::Perfect ||
        timing == BatsmanHitSelType::EGood) {
        if (BatsMan* striker = BatsMan::Inst) striker->ApplyStrokeForce();
    }
}

platform::Routine CameraMovements::SetGroundCamera() {
    co_await platform::WaitForSeconds{0.2f};
    if (WicketKeeper* keeper = WicketKeeper::Inst) keeper->MoveToStump();
    if (Ball* ball = Ball::Inst) {
        ball->isGrounded = false;
        ball->SetTail(true);
    }
    CricketEventManager::SetCamera(CameraTAG::SPIDERCAM);
    co_await platform::WaitForSeconds{0.8f};
    if (BatsMan* striker = BatsMan::Inst) striker->delayBtwnRun = platform::Time::realtimeSinceStartup();
    if (BattingController* batting = BattingController::Inst) {
        batting->cbState = BattingController::ControlButtonState::Run;
        batting->AnimateRunButton(true);
    }
    // Net practice stops the clock at the Run prompt, and nothing in this routine raises the time
    // scale again.
    if (GS::Inst && GS::Inst->gameMode == GameMode::Training) {
        if (InteractiveHelp* help = InteractiveHelp::Inst) help->state = InteractiveHelp::HelpState::Run;
        isStartupAnim = false;
        MatchTimeScale::Set(0.f);
        if (InteractiveHelp* help = InteractiveHelp::Inst) help->ScaleINMaskObject("run");
    }
}

platform::Routine CameraMovements::StartUpCamAnim() {
    HUDManager* hud = HUDManager::Inst;
    if (hud) hud->FadeTilt(0.f, 1.f);
    if (FieldersEntry) platform::Instantiate(FieldersEntry);
    co_await platform::WaitForSeconds{1.5f};
    if ((hud = HUDManager::Inst)) hud->FadeTilt(1.f, 1.f);
    co_await platform::WaitForSeconds{1.f};
    if (BatsManEntry) platform::Instantiate(BatsManEntry);
    if ((hud = HUDManager::Inst)) hud->FadeTilt(0.f, 1.f);
    co_await platform::WaitForSeconds{2.f};
    CricketEventManager::SetCamera(CameraTAG::PITCHCAM);
    co_await platform::WaitForSeconds{2.f};
    isStartupAnim = false;
    // The count-down runs on this component rather than on the HUD, and starts after isStartupAnim
    // is cleared.
    if ((hud = HUDManager::Inst)) StartCoroutine(hud->CountDown());
}

void CameraMovements::PlayGroundCamAnim() {
    CricketEventManager::SetCamera(CameraTAG::SCORECAM);
    const int r = platform::Random::Range(0, 10);
    // Six of the ten draws (4 to 9) give move 0; the other four share moves 1 to 3, about 13 %
    // each.
    groundCamMove = r > 3 ? 0 : platform::Random::Range(1, 4);
    if (grounCamAnimator) grounCamAnimator->SetTrigger("GC" + std::to_string(groundCamMove));
}
