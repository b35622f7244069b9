// One board of the leaderboard window (friends or global, by runs, wickets or coins): the player's position and
// the ranked rows, filled one every 0.05 s from the whole "LBF"/"LBG" reply. The six boards of the window are six
// of these, each with its own value key ("run", "wic" or "coin").
// Contract: main thread.
#pragma once

#include <string>

#include "platform/json/Json.h"
#include "platform/routine/Routine.h"
#include "social/SocialList.h"

class LeaderboardList : public SocialList {
public:
    std::string valueKey = "run";
    // The friends-runs board, the first shown, gives touch back to the lobby at the end of its fill.
    bool opensTouch = false;

    platform::Routine AddCell(platform::Json data);
};
