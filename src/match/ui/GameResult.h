// The card that closes each innings of a two-innings match: the target card after the first innings (both
// innings cards, "YOU NEED" or the opponent's name + " NEED", the target, and a five-second count-down into the
// second innings) and the result card after the second (the winner title, the detail line, the winner's gesture,
// the opponent's "LEFT" or "TIME OUT" tag or my own time-out marker, the rematch speech bubbles, the bats flying
// from the loser's picture to the winner's, and the buttons Home, Rematch (live match) or Replay (every other
// mode), New match and Add friend). 1 s after a card has opened the advert manager is asked, by name, for a
// full-screen advert (it decides whether one shows).
// Contract: main thread. Published in GameResult::Inst. The card starts hidden (scale 0) and opens with
// ApplyEffet(true). Result holds "win", "lose" or "tie" once a practice result is known.
#pragma once

#include <string>

#include "core/MatchData.h"
#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Templates.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class IMGLoader;

struct InningUI {
    platform::Handle<IMGLoader> loader;  // the player's picture
    platform::Handle<platform::Text> Name;
    platform::Handle<platform::Text> Score;
    platform::Handle<platform::Text> RR;
    platform::Handle<platform::Text> Over;
    platform::Handle<platform::Text> RematchMsg;           // the speech bubble's text
    platform::Handle<platform::GameObject> RematchMsgObj;  // the speech bubble
};

class GameResult : public platform::Published<GameResult> {
public:
    static constexpr int kSecondInningsCountDown = 5;

    // Scene references, in declaration order.
    platform::Handle<platform::Text> WinTitle;
    platform::Handle<platform::Text> Windetail;
    platform::Handle<platform::Text> SecInnMsg;
    platform::Handle<platform::Button> BtnHome;
    platform::Handle<platform::Button> BtnRePlay;
    platform::Handle<platform::Button> BtnUserRematch;
    platform::Handle<platform::Button> BtnNewMatch;
    InningUI UserUI;
    InningUI OPPUI;
    platform::Handle<platform::RectTransform> OppRect;
    platform::Handle<platform::RectTransform> UserRect;
    platform::Handle<platform::RectTransform> TitleRect;
    platform::Handle<platform::RectTransform> DetailRect;
    platform::Handle<platform::RectTransform> _trans;
    platform::Template BatPrefb;                                 // one bat icon of the collect animation
    platform::Handle<platform::RectTransform> batCutAnimParent;  // where the icons are made
    platform::Handle<platform::Button> buddiesBtn;               // Add friend
    platform::Handle<platform::GameObject> OppLeftLBLObj;
    platform::Handle<platform::Text> OppLeftLBLTxt;
    platform::Handle<platform::GameObject> UserTimeoutObj;
    std::string Result;
    std::string TargetOvers;    // "targetover" of a final result, when it had one
    bool isNaturalWin = false;  // the live match ended by play, not by a time-out or a player leaving
    bool isBuddyShown = false;  // the Add friend button is offered
    std::string OppLeftLBL;     // "LEFT" or "TIME OUT" beside the opponent's card, when shown
    std::string UserBubble;     // the speech bubbles of the rematch offer
    std::string OppBubble;
    int batsMade = 0;  // bat icons made by the collect animation

    static constexpr int kBats = 5;
    static constexpr const char* kAdManager = "AdMobAdsManager";  // the object of the advert manager

    static void RegisterMethods();
    void Awake() override;

    void FirstInningUILocal();
    void SetSecondInningUILocal();
    // The server's first-innings card and final result of a live match; local matches have neither.
    void OnSetFirstInningStatus(const platform::Json& status);
    void OnCheckFinalStatus(const platform::Json& status);
    void LoadFinalResultLive(const platform::Json& status);
    // A challenge's final result ("gt" 2 or 3).
    void OnReceiveChallengeResult(const platform::Json& status);
    // The bubble over my card ("user") or the opponent's.
    void SetReMatchMSG(const std::string& who, std::string msg);
    // 2 s later: the opponent's tag, or my own time-out marker when `text` is empty.
    platform::Routine ShowOppLeftLbl(std::string text);
    void HideRematchBtn();
    void ShowHomeBtn();
    void OnNewMatchBtnClick();
    platform::Routine ApplyEffet(bool isIN);
    void OnScale(float val);
    void DisplayResScreen();
    void OnWinnerDeclare(std::string res);
    // 2 s later, five bats fly from the loser's picture to the winner's ("win": the opponent's to mine; "lose":
    // the other way; any other result: none).
    platform::Routine BatCollectAnimation();
    // Asks the advert manager for a full-screen advert `delay` seconds from now, a delayed call by its name.
    static void ShowFullScreenAdLater(float delay);
    void OnHomeBtnClick();
    // Add friend: a friend request to the opponent; the button goes.
    void OnAddFrndBtnClick();

    // The target line: (runs + 1) + " runs <size=10>in " + overs + " overs</size>".
    static std::string TargetText(int score, int targetOvers);

private:
    void SetInningUI(const InningUI& ui, const Halvex::Cricket::Engine::MatchData& inning);
    // An innings card from a record of the server: "score", "wicket", "over", "overball", "rr".
    void SetInningUI(const InningUI& ui, const platform::Json& record);
    // The card's names, innings and texts of a final result; the reason decides the texts of a loss.
    void SetFinalTexts(const platform::Json& status, int reason, bool touchRematch);
    void SetNames();
    void LoadPicture(const InningUI& ui, const std::string& url);
    void Show();
};
