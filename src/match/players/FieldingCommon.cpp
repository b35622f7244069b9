#include "match/players/FieldingCommon.h"

#include "core/GS.h"
#include "core/SoundManager.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/players/BatsMan.h"
#include "match/players/Umpire.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Transform.h"

using namespace Halvex::Cricket::Engine;

namespace FieldingCommon {

MatchData* Inning() { return GS::Inst && GS::Inst->curInningInfo ? GS::Inst->curInningInfo.get() : nullptr; }

GameMode Mode() { return GS::Inst ? GS::Inst->gameMode : GameMode::None; }

bool UserBats() {
    const MatchData* inning = Inning();
    return inning && inning->isMyBatting;
}

bool NoBallOrFreeHit() {
    const MatchData* inning = Inning();
    const GamePlay* play = GamePlay::Inst;
    return (inning && inning->isFreeHit) || (play && play->ballExtraTyp == BallExtraType::nb);
}

bool CatchCanBeGiven(int maxWarnings) {
    const MatchData* inning = Inning();
    return !NoBallOrFreeHit() && !(inning && inning->NBWarning > maxWarnings);
}

void SetAnimatorTimeBase(platform::Animator& animator) {
    switch (Mode()) {
        case GameMode::Online:
        case GameMode::TBChallenge:
        case GameMode::RTChallenge:
            animator.updateMode = platform::AnimatorUpdateMode::UnscaledTime;
            break;
        case GameMode::Practice:
        case GameMode::Endless:
        case GameMode::Training:
            animator.updateMode = platform::AnimatorUpdateMode::Normal;
            break;
        case GameMode::None:
            break;
    }
}

bool FireNumbered(platform::Animator* animator, std::string_view prefix, int number, int first, int last) {
    const std::string trigger = std::string(prefix) + std::to_string(number);
    if (number < first || number > last) {
        platform::LogWarning("Fielding", "no animation " + trigger + "; the value is out of range");
        return false;
    }
    if (animator) animator->SetTrigger(trigger);
    return true;
}

void EndBall(platform::Behaviour& host, const std::string& sender, float wait) {
    if (Umpire* umpire = Umpire::Inst) host.StartCoroutine(umpire->OnResetCurrentBall(sender, wait));
}

void CheerUnlessUserBats() {
    if (UserBats()) return;
    if (SoundManager* sound = SoundManager::Inst) sound->PlayCroudChears();
}

void PlaceShadow(platform::Transform* shadow, const platform::Transform* shadowPointer) {
    if (!shadow || !shadowPointer) return;
    const platform::Vector3 under = shadowPointer->position();
    shadow->SetPosition({under.x, shadow->position().y, under.z});
}

RunOutRuling JudgeRunOut() {
    RunOutRuling ruling;
    const GameMode mode = Mode();
    if (mode == GameMode::Training) {
        ruling.judged = false;
        return ruling;
    }
    const BatsMan* striker = BatsMan::Inst;
    ruling.strikerShort = striker && striker->iscanRun && striker->myStatus != BatsMan::Status::InCrease;
    if (!ruling.strikerShort) return ruling;
    if (!MatchRequests::IsServerMode()) {
        ruling.declare = true;
        return ruling;
    }
    const MatchData* inning = Inning();
    const bool human = inning && !inning->isPlayingRobot;
    if (human && !UserBats()) {
        // The batting client decides; this client follows its report.
        ruling.declare = striker->isReceivedRO;
        return ruling;
    }
    ruling.declare = true;
    ruling.reportOut = true;
    ruling.relayRunOut = human;
    return ruling;
}

void ReportRunOut(const RunOutRuling& ruling) {
    if (ruling.reportOut) MatchRequests::SendOutEventToServer(WicketType::runout);
    if (ruling.relayRunOut) {
        platform::Json data = platform::Json::object();
        data["ev"] = "RS";
        data["R"] = BatsMan::Inst ? BatsMan::Inst->completedRun : 0;
        data["RC"] = "RO";
        MatchRequests::Relay(std::move(data));
    }
}

}  // namespace FieldingCommon
