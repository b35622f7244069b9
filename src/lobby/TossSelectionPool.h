// The matchmaking, toss and bat-or-bowl screen of a live match. The live-match start (the dashboard's button
// after the bet) sets up a new match and opens the screen; "Glob" asks the server for an opponent ("PR"); the
// server names one ("PD"), says who calls the toss ("TSR"), answers the call ("TSPR") and the winner's choice
// ("FINALTABLER"), then sends the game configuration ("GCR"), after which the match scene loads 1 s later.
// Against a server robot the same messages come; only "is_robot" of "GCR" tells. "FB" asks for the online friends
// instead ("HSFC"): their grid opens at once and "OFL" fills it; a tile invites that friend.
// The drawn pieces follow the state each frame: the instruction text and which choices are offered.
// Contract: main thread. Published in TossSelectionPool::Inst while the lobby has one. The screen sets no time-out
// of its own: it waits for the server's next message. Taps are refused while GS.isCanTouchUI is false. A message
// with a missing or bad value ends its handler where it stands; the handlers note their call (NeighbourCalls)
// for the dispatcher's tests.
#pragma once

#include <string>

#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/routine/Routine.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform
class IMGLoader;

class TossSelectionPool : public platform::Published<TossSelectionPool> {
public:
    std::string Instruction;        // the text the player reads
    std::string MySelection;        // "head" or "tail" once this player called
    std::string CoinFace;           // "Head" or "Tails": the coin's animation
    bool isOpponentMatch = false;   // an opponent has been assigned
    bool isSearching = false;       // the search for an opponent runs
    bool isWaiting = false;         // the waiting indicator is shown (an invited friend's answer, the server's)
    bool isModeOffered = false;     // the two ways of finding an opponent (friends, random player) are shown
    bool isTossOffered = false;     // the Heads and Tails buttons are shown
    bool isBatBowlOffered = false;  // the Batting and Bowling buttons are shown
    bool isSelectedByME = false;    // this player made the toss call
    bool isHomeShown = true;        // the way back to the dashboard is offered

    static void RegisterMethods();

    // The dashboard's live-match start after the bet: a new live match of `overs` overs, this screen opened.
    void StartLiveMatch(int overs);
    // The dashboard's rematch check (the hub's OnCheckReMatch, listened to while enabled): after a rematch both
    // players agreed to, a new live match of the same length and bet against the same opponent, this screen opened
    // without its Home button to wait for the server's toss; otherwise the dashboard opens.
    void HandleRematch();
    void OnEnable() override;
    void OnDisable() override;
    // Shown while its horizontal scale is above 0.
    bool IsVisible() const;
    void OnOpenScreen();
    void Init();
    void CloseScreen();

    // ---- the player's choices ----
    // The screen's buttons by their bound argument: "FB" (online friends), "Glob" (a random player), "head"/"tail"
    // (the toss call), "batting"/"bowling" (the choice after a won toss); anything else only clicks.
    void OnButtonClick(std::string arg);
    // Online friends need the friends permission after a social-network login; without it the dashboard asks for it.
    void CheckFBPermissions();
    // The grid at once and "HSFC"; refused while an earlier friends request is out.
    void OnSelectHTHFB();
    void OnSelectHTHWorld();
    void OnSelectTossLive(std::string val);
    void OnSelectBatORBowlLive(std::string val);

    // ---- the server ----
    void OnReceivedPlayingRequestResponse(const platform::Json& obj);
    void OnReceivedPlayersData(const platform::Json& e);
    void OnReceivedTossSelection(const platform::Json& e);
    void OnReceivedTossSelectionProcessResponse(const platform::Json& e);
    void OnReceiveFinalTableResponse(const platform::Json& data);
    void OnReceiveGCR(const platform::Json& e);
    void StartOnlineMatch(const platform::Json& data);
    // A turn-based or real-time challenge: the player bats, the other side is played here.
    void StartChallenge(const platform::Json& data);
    void StartMatch();
    void HandleBatORBowlSelectionEvent();
    void OpenBatORBowlSelection();
    void BatCutAnimation() {}

    // The waiting indicator shown (true) or hidden, its text "Waiting for opponent response" either way.
    void ShowWaitingProcess(bool val);
    // The waiting indicator shown with no text.
    void ShowWaitingProcessBlank();

    // ---- the practice toss against the local robot ----
    // The panel as the lobby draws it; each piece may be missing (then only the state above changes).
    platform::Handle<platform::RectTransform> User, Opponent, VSLbl, Heads, Tails, Batting, Bowling, Coin3D, HomeBtn;
    platform::Handle<platform::RectTransform> FBFrndz, Globle, Devider, waitIndicator;
    platform::Handle<platform::Text> MsgTxt, UserNameTxt, OppNameTxt, CoinFaceTxt, WaitingForRespTxt;
    platform::Handle<platform::RectTransform> Footer;
    // Both players' pictures (the hub's picture events load them again).
    platform::Handle<IMGLoader> UserIconLoader, OppIconLoader;
    void SetUserPic();
    void SetOppPic();
    // The head-to-head panel's bottom bar hidden (true) or shown, at once.
    void HideFooter(bool val);

    // The Heads/Tails and Batting/Bowling buttons: a live match asks the server, any other the local toss.
    void OnSelectToss(std::string val);
    void OnSelectBatORBowl(std::string val);
    // The robot named and pictured, the head-to-head panel shown and the player asked to call.
    void StartTossSelectionLocal();
    void OnSelectTossLocal(std::string val);
    void OnSelectBatORBowlLocal(std::string val);
    // A new practice match against the same robot, from the result screen's replay.
    void HandleRePlay();
    // The drawn pieces follow the state: what is offered shows, the rest is hidden.
    void Update() override;

private:
    // The screen's delayed steps ("Init", "StartMatch", ...) of an earlier opening.
    void CancelDelayedSteps();
    platform::Routine AfterSelectTossLocal();
    void OpenPlayerMatchMaking();
    // The online-friends grid hidden at once.
    void HideFriendsGrid();
    platform::RoutineHandle localToss_;
    bool headToHead_ = false;  // both players' halves are shown
    std::string waitingText_;  // the waiting indicator's text
    bool coinShown_ = false;

    std::string tossFlag_;
    std::string tossWinner_;
};
