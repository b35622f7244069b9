// The results list of the challenges window ("PLRR"), used by the turn-based and the real-time window.
// Contract: main thread. Published in ChallengeTBResController::Inst while it exists.
#pragma once

#include "platform/object/Published.h"
#include "social/ChallengeList.h"

class ChallengeTBResController : public platform::Published<ChallengeTBResController, ChallengeList> {
protected:
    void FillCell(ListCell& row, const platform::Json& element, int index) override;
};
