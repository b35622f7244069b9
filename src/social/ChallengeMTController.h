// The my-turn list of the challenges window ("MTR"): challenges waiting for the player. With more than 25 the
// window's new-challenge buttons go dead.
// Contract: main thread. Published in ChallengeMTController::Inst while it exists.
#pragma once

#include "platform/object/Published.h"
#include "social/ChallengeList.h"

class ChallengeMTController : public platform::Published<ChallengeMTController, ChallengeList> {
protected:
    void FillCell(ListCell& row, const platform::Json& element, int index) override;
};
