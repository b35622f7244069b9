// The bet screen before a live match: it asks the server for the bets offered ("BETLIST"), keeps them as tiles
// (an unaffordable bet cannot be chosen; a bet equal to the balance can), stores the chosen bet in GS.CurBetCoin
// and hands over by the name of the screen object, which its opener gave it: "SL" a super over live, "TL" a
// three-over live match, both through the matchmaking screen's live-match start. The tiles' look is kept to
// their values for now.
// Contract: main thread. Published in BetCoinsController::Inst while a bet screen exists; the screen destroys
// itself after a choice. A reply with a bad tile ends the list at that tile (the tiles before it stay).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/object/Published.h"

class BetCoinsController : public platform::Published<BetCoinsController> {
public:
    struct Tile {
        int iconId = 0;
        std::string coins;
        bool selectable = true;
    };
    std::vector<Tile> cells;

    void Start() override;
    void RequestDataToServer();
    void OnReceiveDataFromServer(const platform::Json& data);
    // A tile's button: the bet, then the hand-over.
    void SelectTile(std::size_t index);
    void OnSelectBetCoins();
};
