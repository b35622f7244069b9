/*
 * Turns the ball's contact with the batting end's stumps into a wicket decision. The state of the
 * ball selects the path: in hand it is a run-out attempt, while active it is a possible bowled.
 * StumpControler holds the once-only flag and plays the effects, and the ball ends up dead on both
 * paths.
 */
#include "match/engine/Stump.h"

#include <string>

#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/StumpControler.h"
#include "match/players/Bowler.h"
#include "match/players/Umpire.h"
#include "match/players/WicketKeeper.h"
#include "platform/object/GameObject.h"

using namespace Halvex::Cricket::Engine;

void Stump::Awake() {
    _trans = transform();
}

void Stump::OnCollisionEnter(platform::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->name() != "Ball") return;
    GamePlay* play = GamePlay::Inst;
    if (!play || !play->BattingEnd) return;
    // Only the batting end's stumps decide anything by contact.
    if (GetComponentInParent<StumpControler>() != play->BattingEnd.get()) return;
    // Comes before the repeat check, so a second contact also switches the wide trigger off.
    play->SetWideTrigger(false);
    StumpControler& stumps = *play->BattingEnd;
    // One delivery can touch several stumps; the flag is shared by the whole end, so only the
    // first contact counts until StumpControler::Reset clears it.
    if (stumps.isStumpHitted) return;
    stumps.isStumpHitted = true;
    if (Ball* ball = Ball::Inst) ball->SetPhysics(false);
    WicketKeeper* keeper = WicketKeeper::Inst;
    Bowler* bowler = Bowler::Inst;
    if (keeper) keeper->myStatus = WicketKeeper::Status::None;
    if (bowler) bowler->myStatus = Bowler::Status::None;
    const std::string& stumpName = gameObject()->name();
    if (play->ballState == BallState::InHand) {
        // A direct hit by either fielder makes both appeal. Otherwise the umpire's reset and the
        // keeper's run-out check are started.
        const bool directHit = (keeper && keeper->isDirectHit) || (bowler && bowler->isDirectHit);
        if (directHit) {
            if (keeper) keeper->myStatus = WicketKeeper::Status::Apeal;
            if (bowler) bowler->myStatus = Bowler::Status::Apeal;
        } else {
            if (Umpire* umpire = Umpire::Inst)
                StartCoroutine(umpire->OnResetCurrentBall("oncollision-2 " + stumpName, 1.f));
            if (keeper) StartCoroutine(keeper->CheckForRunOut(0.f, true));
        }
        stumps.OnStumping();
    } else if (play->ballState == BallState::Active && play->WktTyp != WicketType::lbw) {
        play->runExtraTyp = RunExtraType::none;
        if (bowler) bowler->myStatus = Bowler::Status::LBWApeal;
        if (keeper) keeper->myStatus = WicketKeeper::Status::LBWApeal;
        // OnBowled calls OnStumping itself, so the bails are counted once on this path too.
        stumps.OnBowled();
        // The effects play for any such contact, but the wicket is recorded and sent only if
        // GamePlay confirms it.
        if (play->IsBowled()) {
            play->WktTyp = WicketType::w;
            MatchRequests::SendOutEventToServer(WicketType::w);
        }
        if (Umpire* umpire = Umpire::Inst)
            StartCoroutine(umpire->OnResetCurrentBall("oncollision-1 " + stumpName, 1.f));
    }
    // Set last because the branches above depend on the state at impact. An LBW already given
    // skips both branches and still ends here.
    play->ballState = BallState::Dead;
}
