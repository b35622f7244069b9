// The umpire, as far as the match engine needs him so far: the single end-of-ball routine, the decision
// signal of each ball, the short-pitch judgement at release and the leg-bye and run-out-on-no-ball marks.
// Without signal animations a signal lasts kSignalSeconds of game time, then ends as its clip would.
// Published in Umpire::Inst. Main thread only.
#pragma once

#include <string>

#include "platform/object/Published.h"
#include "platform/routine/Routine.h"

class Umpire : public platform::Published<Umpire> {
public:
    enum class Status { Ideal = 0, Active = 1, Acting = 2 };
    static constexpr float kSignalSeconds = 2.f;

    Status _myStatus = Status::Ideal;
    bool isCanShowBatsman = false;
    // The signal being shown ("F1", "S1", "O1", "NO", "WD", "NB", "B1", "B2", "NBW"), empty when none.
    std::string lastSignal;
    int bye = 0;     // the animator's "Bye"
    int run = 0;     // the animator's "Run"
    int ronb = 0;    // the animator's "RONB"
    int onebnc = 0;  // the animator's "ONEBNC"

    static void RegisterMethods();

    // The end-of-ball sequence; runs on whoever ends the ball.
    platform::Routine OnResetCurrentBall(std::string sender, float wait);
    // The decision of the ball just scored: a signal, or the next ball at once.
    void DisplayUmpireAction();
    // At release: a pitch mark beyond z -5 is short; the second short ball of an innings is a no-ball.
    void CheckOneBounce();
    void SetRunOutWithNB();
    void SetBYEPointer();
    // The end of a signal: the next ball (or the dismissed batsman's walk-off) follows.
    void OnFinishAction();

private:
    void Signal(std::string trigger);
    void RequestNewBall();
};
