// The bet screen before a live match, a challenge or a play request to a friend: it asks the server for the bets
// offered ("BETLIST"), lays them out as tiles alternately in its two rows (the first, third, fifth... in the first
// row), one every 0.05 s, stores the chosen bet in GS.CurBetCoin and hands over by the name of the screen object,
// which its opener gave it: "SL" a super over live, "TL" a three-over live match (both through the matchmaking
// screen's live-match start), "TB1"/"RT1" and "TB3"/"RT3" the challenge window's one- and three-over challenge,
// "FBB"/"GLB" the friend row that opened it.
// Contract: main thread. Published in BetCoinsController::Inst while a bet screen exists; the screen destroys
// itself after a choice or a close. A reply with a bad tile ends the list at that tile (the tiles before it stay).
// Without its drawn fields (a screen made bare) it keeps the tiles' values only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Enumerations.h"
#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Templates.h"
#include "platform/routine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

class BetCoinsCell;

class BetCoinsController : public platform::Published<BetCoinsController> {
public:
    struct Tile {
        int iconId = 0;
        std::string coins;
        bool selectable = true;
        platform::Handle<BetCoinsCell> cell;  // its drawn tile, once laid out
    };
    // Fields set in the screen's template.
    platform::Template betCoinsCellPrefb;
    platform::Handle<platform::ScrollRect> _scrollRect;
    platform::Handle<platform::RectTransform> Row1;
    platform::Handle<platform::RectTransform> Row2;
    platform::Handle<platform::Text> coinTxt;

    std::vector<Tile> cells;
    Halvex::Cricket::Engine::UIScreen BaseScreen = Halvex::Cricket::Engine::UIScreen::None;

    static void RegisterMethods();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RequestDataToServer();
    void OnReceiveDataFromServer(const platform::Json& data);
    // A tile's button: the bet, then the hand-over.
    void SelectTile(std::size_t index);
    void OnSelectBetCoins();
    // The close button: click sound, back to the screen that opened this one, the lobby's touch guard opened.
    void OnCloseScreen();
    // Back to the screen that opened this one, without sound or the guard.
    void CloseScreen();
    // Parks the screen behind the others (true) or brings it back (false), with its opener and balance again.
    void SetAway(bool val);

private:
    platform::Routine GenerateList(std::size_t count);
    void ShowBalance();
    bool shownEmpty_ = false;  // this screen showed the empty-list overlay
};
