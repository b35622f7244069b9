// The per-ball banners and the server's verdict of a live ball. A banner is chosen from the ball in play when the
// ball closes (boundary, wicket, catch, extras, over, time-out); a boundary shows its banner itself and sets
// isBoundary, so the end-of-ball display shows none once. In a server-run match "SLRR" arrives here: the live score
// goes to the scoreboard, the server's verdict into the ball in play, the umpire signals it (which leads to the
// request for the next ball) and the banner follows 1 s later. The winner banner of a match's last ball puts the
// controls away and stays. The banners' look is kept to their tags for now: `shownTags` lists every banner shown.
// Contract: main thread. Published in HighLightEffect::Inst. A verdict with a missing or unparsable value ends
// where it stands (after the live score); nothing is signalled for it.
#pragma once

#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/object/Published.h"
#include "platform/routine/Routine.h"

class HighLightEffect : public platform::Published<HighLightEffect> {
public:
    bool isBoundary = false;
    bool isWinnerDiclare = false;
    int bannersShown = 0;
    std::vector<std::string> shownTags;  // every banner's tag, in order
    std::string resultShown;             // "win" or "lose" once the winner banner shows
    bool hatTrickShown = false;          // the last wicket or catch banner showed the hat-trick
    int verdicts = 0;                    // the server's verdicts taken into the ball in play

    static void RegisterMethods();

    // Chooses and starts the ball's banner.
    void DisplayEffect();
    // The server's answer to a ball's report.
    void OnReceiveScoreFromServer(const platform::Json& data);
    void ParseAndPrepareHeighlight(const platform::Json& data);
    // One banner, `wait` seconds of real time from now.
    platform::Routine HandleHeighLight(std::string typ, float wait);
    // The winner banner seen by the local player ("win" or "lose"); it stays up.
    platform::Routine ShowResultHighlight(std::string typ);
    // The tag of the ball in play's banner (empty: none), before the boundary already shown is taken off.
    static std::string BannerTag();
};
