// The their-turn list of the challenges window ("TTR"): challenges waiting for the opponent.
// Contract: main thread. Published in ChallengeTTController::Inst while it exists.
#pragma once

#include "platform/object/Published.h"
#include "social/ChallengeList.h"

class ChallengeTTController : public platform::Published<ChallengeTTController, ChallengeList> {
protected:
    void FillCell(ListCell& row, const platform::Json& element, int index) override;
};
