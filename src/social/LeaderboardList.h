// One board of the leaderboard window (friends or global, by runs, wickets or coins): the ranked rows, filled one
// every 0.05 s from the whole "LBF"/"LBG" reply. The six boards of the window are six of these, each with its own
// value key ("run", "wic" or "coin").
// Contract: main thread.
#pragma once

#include <string>

#include "social/ListController.h"

class LeaderboardList : public ListController {
public:
    std::string valueKey = "run";
    // The friends-runs board, the first shown, gives touch back to the lobby at the end of its fill.
    bool opensTouch = false;

protected:
    void FillCell(ListCell& row, const platform::Json& element, int index) override;
    void OnFilled() override;
};
