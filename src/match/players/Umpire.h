// The umpire closes every ball: whatever ends a ball starts the one end-of-ball routine, which hands over to
// the engine's reset; once the ball is scored the umpire signals the decision (four, six, out, not out, wide,
// no-ball, bye, leg bye, the short-ball warning) and, when the signal ends, asks for the next ball or sends the
// dismissed batsman off. A hit ball that lies still with nobody gathering it does not hang the match: past the
// four line it counts four, inside it the nearest fielder goes to pick it up, and with no fielders on the
// field (net practice) the ball ends where it lies. He also judges the short-pitched ball at release and plays idle
// movements between balls. A second end for a ball already ending is refused with a log line, so no ball is scored
// twice. Contract: main thread. Published in Umpire::Inst. Signals play on the umpire's animator, whose clips end with
// the OnFinishAction event; the walk-off and walk-in scenes are the stored templates BatsmanOut and BatsmanEntry.
#pragma once

#include <string>

#include "platform/anim/Animator.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Templates.h"
#include "platform/routine/Routine.h"

class Umpire : public platform::Published<Umpire> {
public:
    enum class Status { Ideal = 0, Active = 1, Acting = 2 };

    platform::Template BatsmanOut;    // the dismissed batsman's walk-off
    platform::Template BatsmanEntry;  // the next batsman's walk-in
    Status _myStatus = Status::Ideal;
    platform::Handle<platform::Animator> animator;
    bool isCanShowBatsman = false;  // the signal playing is an out; the walk-off follows it
    float iaInterval = 0.f;
    // The ball in play has begun its end; cleared by the field reset of the next ball.
    bool isBallEnding = false;
    float ballAtRestFor = 0.f;  // how long the live hit ball has lain still

    static void RegisterMethods();

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // Behind the bowler's stumps, a step to the non-striker's side, clear of the bowler's run-up: the view from
    // behind the bowler then sees the bowler's end of the pitch past him. Follows the side bowled from.
    void StandForBowlingSide();
    static constexpr float kStandX = 1.6f;

    // The end-of-ball sequence; runs on whoever ends the ball.
    platform::Routine OnResetCurrentBall(std::string sender, float wait);
    // The decision of the ball just scored: a signal, or the next ball at once.
    void DisplayUmpireAction();
    // At release: a pitch mark beyond z -5 is short; from the second short ball of an innings it is a no-ball.
    void CheckOneBounce();
    void SetRunOutWithNB();
    void SetBYEPointer();
    // The end of a signal: the next ball, or the dismissed batsman's walk-off.
    void OnFinishAction();
    void BatsmanEntryAction();
    void ResetLayerWaight();
    // The next ball's field reset: the ball may end again.
    void OnFieldReset() { isBallEnding = false; }
    // How long a live hit ball must lie still before the umpire sees to it.
    static constexpr float kBallAtRestWait = 2.f;
    static constexpr float kBallAtRestSpeed = 0.3f;

private:
    // Every frame: a hit ball lying still for kBallAtRestWait with no fielder (nor the keeper) on it is fielded,
    // counted four or ended.
    void WatchBallAtRest(float dt);
    void Signal(std::string_view trigger);
    void SetInt(std::string_view name, int value);
    void RequestNewBall();
};
