// A list of the challenges window: my turn, their turn or results, filled row by row from the reply's "list"; in
// front it sends the two other lists away. ChallengeMTController, ChallengeTTController and
// ChallengeTBResController are the three.
// Contract: main thread.
#pragma once

#include "platform/json/Json.h"
#include "social/ListController.h"

class ChallengeList : public ListController {
public:
    void SetInFront();

protected:
    const platform::Json& ArrayOf(const platform::Json& event) const override;
    void OnFilled() override;
};
