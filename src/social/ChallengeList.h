// A list of the challenges window: my turn, their turn or results. It is filled row by row from the reply's
// "list", stands in front (sending the two other lists away) or away, and removes one row by its place.
// ChallengeMTController, ChallengeTTController and ChallengeTBResController are the three.
// Contract: main thread.
#pragma once

#include "platform/json/Json.h"
#include "platform/routine/Routine.h"
#include "social/SocialList.h"

class ChallengeList : public SocialList {
public:
    void SetInFront();
    platform::Routine AddCell(platform::Json data);
    // Destroys row `id`, closes the gap and renumbers the rows after it; the empty-list overlay shows when no
    // row is left.
    void RemoveCell(int id);

protected:
    // Fills a new row from entry `e`, at place `index`.
    virtual void FillRow(platform::GameObject& row, const platform::Json& e, int index) = 0;
    // Called with the number of entries before the rows are made.
    virtual void BeforeFill(std::size_t /*count*/) {}
};
