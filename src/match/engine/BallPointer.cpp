/*
 * Keeps a trigger under the ball and translates what it touches into calls on the striker, the
 * timing and the fielders. LateUpdate moves it, and OnTriggerEnter runs a row of independent
 * tests, so one collider may satisfy several of them. Volumes meant to act once are switched off
 * or deactivated after use. Fielder handling also depends on the ball being active in GamePlay.
 */
#include "match/engine/BallPointer.h"

#include <algorithm>
#include <string>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/players/BatsMan.h"
#include "match/ui/BattingController.h"
#include "platform/json/ParseText.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

using namespace Halvex::Cricket::Engine;

namespace {

constexpr int kRangeLayer = 14;
constexpr int kFielderLayer = 9;
constexpr float kStoppedSpeed = 3.f;
// Doubles as the "already picked" mark: a zone is accepted only while its radius is larger than
// this.
constexpr float kFielderZoneAfterPick = 6.f;

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

bool ShotPlayedWithFootwork(int shotId) {
    const GS* gs = GS::Inst;
    return gs &&
           std::find(gs->ShotsWithFootWork.begin(), gs->ShotsWithFootWork.end(), shotId) != gs->ShotsWithFootWork.end();
}

}  // namespace

void BallPointer::Start() {
    _trans = transform();
}

void BallPointer::LateUpdate() {
    Ball* ball = Ball::Inst;
    if (!ball) return;
    const platform::Vector3 at = ball->transform()->position();
    transform()->SetPosition({at.x, 0.f, at.z});
    // Only a hit ball is stopped, so a slow delivery keeps moving. At speed 2.9 the velocity
    // becomes zero; at exactly 3 it is left alone.
    if (ball->body && platform::Magnitude(ball->body->velocity()) < kStoppedSpeed && BatsMan::Inst &&
        BatsMan::Inst->isHitted) {
        ball->body->SetVelocity(platform::vec3::zero);
    }
}

void BallPointer::OnTriggerEnter(platform::Collider& other) {
    GamePlay* play = GamePlay::Inst;
    GS* gs = GS::Inst;
    if (!play || !gs) return;
    platform::GameObject& object = *other.gameObject();
    const std::string& name = object.name();
    BatsMan* striker = BatsMan::Inst;
    const MatchData* inning = gs->curInningInfo.get();
    const bool training = gs->gameMode == GameMode::Training;
    const int shotId = striker ? striker->ShotID : 0;

    if (name == "BatsmanFootworkTriger") {
        // In training the stroke is not started here but at the hit trigger, whatever the shot.
        if (ShotPlayedWithFootwork(shotId) && !training && striker) striker->StartHitAction();
        other.SetEnabled(false);
    }
    if (name == "BatsmanHitTriger") {
        // A footwork shot was already started at the footwork trigger.
        const bool footworkShot = inning && inning->FootWorkID > 0 && ShotPlayedWithFootwork(shotId);
        if ((training || !footworkShot) && striker) striker->StartHitAction();
        other.SetEnabled(false);
    }
    if (other.layer() == kRangeLayer && Contains(name, "BatsMan")) {
        BatsMan::isBallInRange = true;
        other.SetEnabled(false);
    }
    if (object.CompareTag("TIMINGTRIGGER") && !training) {
        const std::optional<int> value = platform::ParseInt(name);
        // The object's name carries the timing as a number. A name that is no number, or a number
        // outside the enum, is logged and leaves ShotTimimgTyp unchanged; the trigger is
        // deactivated in either case.
        const auto timing = value ? EnumFromValue<BatsmanHitSelType>(*value) : std::nullopt;
        if (timing) {
            play->ShotTimimgTyp = *timing;
            if (*timing < BatsmanHitSelType::LGood) {
                // Too late to hit.
                play->HideBatsManHitTrigger();
                if (BattingController* batting = BattingController::Inst) {
                    batting->cbState = BattingController::ControlButtonState::None;
                }
            }
        } else {
            platform::LogWarning("BallPointer", "timing trigger " + name + " names no timing");
        }
        object.SetActive(false);
    }
    if (Contains(name, "WD")) {
        const bool edged = Ball::Inst && Ball::Inst->isCut;
        // A wide is given only when nothing else has claimed the ball: not a no-ball, not an edge,
        // and no run extra such as a leg bye.
        if (play->ballExtraTyp != BallExtraType::nb && !edged && play->runExtraTyp == RunExtraType::none) {
            play->ballExtraTyp = BallExtraType::wd;
            if (BattingController* batting = BattingController::Inst) batting->UpdateShotTimingBar();
            play->SetWideTrigger(false);
        }
    }
    if (Contains(name, "Target") && play->ballState == BallState::Active) {
        // The fielder's target travels with the ball from here.
        object.transform()->SetParent(transform(), false);
        object.transform()->SetLocalPositionAndRotation(platform::vec3::zero, platform::quat::identity);
    }
    if (other.layer() == kFielderLayer && play->ballState == BallState::Active && striker && striker->isHitted &&
        play->runExtraTyp != RunExtraType::legbye) {
        auto* zone = object.GetComponent<platform::SphereCollider>();
        // The first entry finds a large zone, say radius 10, picks the fielder and shrinks it to
        // 6; the next finds 6, which is not larger, and leaves. An object without a sphere
        // collider is picked at every entry. This return leaves the whole method, so tests added
        // below it would be skipped for zones already used.
        if (zone && !(zone->radius() > kFielderZoneAfterPick)) return;
        play->FielderToBActive = name;
        if (zone) zone->SetRadius(kFielderZoneAfterPick);
        CricketEventManager::CheckForDive(name);
    }
}
