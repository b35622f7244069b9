// The results list of the challenges window ("PLRR"), used by the turn-based and the real-time window.
// Contract: main thread. Published in ChallengeTBResController::Inst while it exists.
#pragma once

#include "platform/object/Published.h"
#include "social/ChallengeList.h"

class ChallengeTBResController : public platform::Published<ChallengeTBResController, ChallengeList> {
protected:
    void FillRow(platform::GameObject& row, const platform::Json& e, int index) override;
};
