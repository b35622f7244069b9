// The leaderboard window ("Leaderboard"): six boards, friends or all players ("FRIENDS" / "GLOBAL"), each by runs,
// wickets or coins ("run", "wic", "coin"), answered with "LBF" / "LBG"; two groups of tabs pick the type and the
// value, and the player's own position on the board shows beside them. Tab presses are refused while a board is
// being asked for and filled, or until 25 s pass without an answer (the position then reads "0").
// Contract: main thread. A list window (GenericWindow) published in Leaderboard::Inst while it is open; the
// scene's template "LeaderBoardPrebf" builds it (the header bar's button 4 opens it).
#pragma once

#include <array>
#include <string>

#include "lobby/GenericWindow.h"
#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "social/LeaderboardList.h"

class Leaderboard : public platform::Published<Leaderboard, GenericWindow>, public IRequestDataToServer {
public:
    struct BtnIcons {
        platform::Handle<platform::Image> Icon;
        platform::Handle<platform::Text> Lbl;
        std::array<platform::Color, 2> sprite{platform::Color{0.06f, 0.32f, 0.62f, 1.f},
                                              platform::Color{0.85f, 0.5f, 0.08f, 1.f}};
    };
    // The six boards: friends runs, wickets, coins, then global runs, wickets, coins.
    enum Board { FriendRun, FriendWicket, FriendCoins, GlobRun, GlobWicket, GlobCoins, kBoards };

    std::array<BtnIcons, 5> Buttons;
    platform::Handle<platform::Text> PositionTxt;
    platform::Color SelColor{1.f, 0.8f, 0.f, 1.f};
    int ListIndex = 1;
    int LBTypeID = 1;
    bool isCanSwitchList = true;
    std::array<platform::Handle<LeaderboardList>, kBoards> boards;

    static void RegisterMethods();

    void RequestDataToServer() override;
    void OnSwitchList(const std::string& lb);
    void RequestLBFrndzRunDataToServer() { RequestBoard(FriendRun); }
    void RequestLBFrndzWicketDataToServer() { RequestBoard(FriendWicket); }
    void RequestLBFrndzCoinsDataToServer() { RequestBoard(FriendCoins); }
    void RequestLBGlobRunDataToServer() { RequestBoard(GlobRun); }
    void RequestLBGlobWicketDataToServer() { RequestBoard(GlobWicket); }
    void RequestLBGlobCoinsDataToServer() { RequestBoard(GlobCoins); }
    void HeighlightButtons(int id);
    void ReceivedLBFriendzRunDataFromServer(const platform::Json& e) { Received(FriendRun, e); }
    void ReceivedLBFriendzWicketDataFromServer(const platform::Json& e) { Received(FriendWicket, e); }
    void ReceivedLBFriendzCoinsDataFromServer(const platform::Json& e) { Received(FriendCoins, e); }
    void ReceivedLBGlobRunDataFromServer(const platform::Json& e) { Received(GlobRun, e); }
    void ReceivedLBGlobWicketDataFromServer(const platform::Json& e) { Received(GlobWicket, e); }
    void ReceivedLBGlobCoinsDataFromServer(const platform::Json& e) { Received(GlobCoins, e); }
    void ResetClickControll();
    void OpenProfile(const std::string& userID);
    void OnCloseScreen();

protected:
    void Creation() override;

private:
    void RequestBoard(Board board);
    void Received(Board board, const platform::Json& e);
    // The board of the type and value shown.
    Board Current() const;
};
