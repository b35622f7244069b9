/*
 * Fills and shows the result card between the innings and at the end of a match. Local matches
 * fill it from the innings records in GS, live and challenge matches from the server's JSON. Each
 * path writes its texts first and then scales the card in through ApplyEffet, which a second later
 * either opens the closing buttons or counts down to the second innings. Result and isNaturalWin
 * carry the outcome to routines that read them after a wait, so they must be set before those
 * routines wake.
 */
#include "match/ui/GameResult.h"

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "core/SoundManager.h"
#include "match/engine/GamePlay.h"
#include "match/players/BatsMan.h"
#include "match/ui/BattingController.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "match/ui/ScoreboardChallenge.h"
#include "net/IMGLoader.h"
#include "net/Loading.h"
#include "net/SocketEventManager.h"
#include "net/SocketHandler.h"
#include "platform/json/Fields.h"
#include "platform/json/ParseText.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/tween/Tween.h"

using namespace Halvex::Cricket::Engine;

namespace {

constexpr const char* kLog = "GameResult";

void SetText(const platform::Handle<platform::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void SetInteractable(const platform::Handle<platform::Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

void SetShown(const platform::Handle<platform::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

void PlaceButton(const platform::Handle<platform::Button>& button, glm::vec2 at) {
    if (!button) return;
    if (auto* rect = button->gameObject()->GetComponent<platform::RectTransform>()) rect->SetAnchoredPosition(at);
}

}  // namespace

// DisplayResScreen, ShowHomeBtn and HideRematchBtn are also called by name through Invoke in this
// class, so a rename has to reach both places.
void GameResult::RegisterMethods() {
    using platform::Methods;
    Methods::Register<GameResult>("DisplayResScreen", &GameResult::DisplayResScreen);
    Methods::Register<GameResult>("OnHomeBtnClick", &GameResult::OnHomeBtnClick);
    Methods::Register<GameResult>("ShowHomeBtn", &GameResult::ShowHomeBtn);
    Methods::Register<GameResult>("HideRematchBtn", &GameResult::HideRematchBtn);
    Methods::Register<GameResult>("OnNewMatchBtnClick", &GameResult::OnNewMatchBtnClick);
    Methods::Register<GameResult>("OnAddFrndBtnClick", &GameResult::OnAddFrndBtnClick);
}

void GameResult::Awake() {
    // The card is hidden by scale, not deactivated; Show only has to set the scale back to one.
    if (_trans) _trans->SetLocalScale(platform::vec3::zero);
    SetShown(buddiesBtn, false);
    if (OppLeftLBLObj) OppLeftLBLObj->SetActive(false);
    if (UserTimeoutObj) UserTimeoutObj->SetActive(false);
    SetText(OppLeftLBLTxt, "");
    for (const InningUI* ui : {&UserUI, &OPPUI}) {
        if (ui->RematchMsgObj) ui->RematchMsgObj->SetActive(false);
    }
    // The live match offers a rematch, every other mode a replay.
    if (GS::CurrentMode() == GameMode::Online) {
        SetShown(BtnRePlay, false);
    } else {
        SetShown(BtnUserRematch, false);
    }
}

// The chasing side needs one run more than the score: 84 in a match of 5 overs gives "121 runs"
// only for a score of 120, here it reads "85 runs in 5 overs", the second half in smaller type.
std::string GameResult::TargetText(int score, int targetOvers) {
    return std::to_string(score + 1) + " runs <size=10>in " + std::to_string(targetOvers) + " overs</size>";
}

void GameResult::SetInningUI(const InningUI& ui, const MatchData& inning) {
    SetText(ui.Score, std::to_string(inning.score) + "/" + std::to_string(inning.wicket));
    SetText(ui.RR, inning.GetRunRate());
    // 3 overs and 2 balls of a 5-over innings read "3.2/5.0".
    SetText(ui.Over, std::to_string(inning.overs) + "." + std::to_string(inning.overBalls) + "/" +
                         std::to_string(inning.targetOvers) + ".0");
}

// Uses GS::Inst unchecked, so a caller must have tested it, as both local methods do. A missing
// user or opponent leaves an empty name and starts no picture load.
void GameResult::SetNames() {
    const GS* gs = GS::Inst;
    SetText(UserUI.Name, gs->userInfo ? gs->userInfo->name : std::string());
    SetText(OPPUI.Name, gs->OppInfo ? gs->OppInfo->Name : std::string());
    LoadPicture(UserUI, gs->userInfo ? gs->userInfo->PicUrl : std::string());
    LoadPicture(OPPUI, gs->OppInfo ? gs->OppInfo->Url : std::string());
}

void GameResult::LoadPicture(const InningUI& ui, const std::string& url) {
    if (ui.loader && !url.empty()) ui.loader->LoadIMG(url);
}

void GameResult::Show() {
    if (_trans) _trans->SetLocalScale(platform::vec3::one);
    StartCoroutine(ApplyEffet(true));
    CricketEventManager::SetCamera(CameraTAG::NONE);
}

void GameResult::FirstInningUILocal() {
    const GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo) return;
    const MatchData& inning = *gs->curInningInfo;
    SetNames();
    // Only the side that batted gets figures here; the other side keeps what its labels held.
    SetInningUI(inning.isMyBatting ? UserUI : OPPUI, inning);
    const std::string opp = gs->OppInfo ? gs->OppInfo->Name : std::string();
    // isMyBatting still describes the innings just finished, so the side that has to chase is the
    // other one: true puts the opponent's name before "NEED".
    SetText(WinTitle, inning.isMyBatting ? opp + " NEED" : "YOU NEED");
    SetText(Windetail, TargetText(inning.score, inning.targetOvers));
    SetShown(BtnHome, false);
    SetShown(BtnRePlay, false);
    SetShown(BtnUserRematch, false);
    Show();
}

void GameResult::SetSecondInningUILocal() {
    GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo || !gs->prevInningInfo) return;
    const MatchData& current = *gs->curInningInfo;
    const MatchData& previous = *gs->prevInningInfo;
    SetNames();
    // The current innings belongs to whoever bats second. If that is the user, his row takes the
    // current record and the opponent's the previous one; otherwise the two are swapped.
    SetInningUI(UserUI, current.isMyBatting ? current : previous);
    SetInningUI(OPPUI, current.isMyBatting ? previous : current);
    SetText(SecInnMsg, "");
    // Without a GamePlay to judge the match, the result counts as a tie.
    Result = GamePlay::Inst ? GamePlay::Inst->GetWinConditions() : std::string("tie");
    const std::string opp = gs->OppInfo ? gs->OppInfo->Name : std::string();
    if (Result == "win") {
        SetText(WinTitle, "YOU WON");
        SetText(Windetail, "Congratulation! You won this match.");
        OnWinnerDeclare("win");
    } else if (Result == "lose") {
        gs->lostBatsCount = current.targetOvers;
        SetText(WinTitle, opp + " WON");
        SetText(Windetail, "Oops! You need to practice more");
        OnWinnerDeclare("lose");
    } else {
        SetText(WinTitle, "IT'S TIE");
        SetText(Windetail, "Oops! You need to practice more");
    }
    SocketEventManager::SubmitReportTOFirebase(1, 1, 0, Result);
    // The card stays away for 3 s, which leaves the view to the striker's gesture started by
    // OnWinnerDeclare. A tie starts no gesture but waits just as long.
    Invoke("DisplayResScreen", 3.f);
}

void GameResult::OnWinnerDeclare(std::string res) {
    const GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo) return;
    // The gesture is the striker's: the robot batting flips the local player's result.
    std::string gesture;
    if (gs->curInningInfo->isMyBatting) {
        gesture = res == "win" ? "win" : "lose";
    } else {
        gesture = res == "win" ? "lose" : "win";
    }
    if (BatsMan* striker = BatsMan::Inst) striker->PlayWinningGestures(gesture);
}

namespace {

// The summary of an innings in a record of the server, read whole before anything shows it.
struct IningStatus {
    // These defaults stand for an innings without a ball bowled. The run rate stays text because
    // it is shown as the server sent it and is not computed here.
    int score = 0, wicket = 0, over = 0, overballs = 0;
    std::string totalRR = "0";
};

IningStatus ParseInningData(const platform::Json& record) {
    IningStatus status;
    status.score = platform::ReadInt(record, "score");
    status.wicket = platform::ReadInt(record, "wicket");
    status.over = platform::ReadInt(record, "over");
    status.overballs = platform::ReadInt(record, "overball");
    status.totalRR = platform::ReadText(record, "rr");
    return status;
}

// A stake that is not a whole number counts as 0, so the card shows a prize of 0 instead of
// failing.
std::int64_t ParseBet(const std::string& text) {
    const std::optional<std::int64_t> bet = platform::ParseInt64(text);
    return bet ? *bet : 0;
}

}  // namespace

void GameResult::SetInningUI(const InningUI& ui, const platform::Json& record) {
    const IningStatus status = ParseInningData(record);
    const GS* gs = GS::Inst;
    // The overs come from the server's TargetOvers if it is set, else from the local innings, else
    // 1. Callers must therefore settle TargetOvers before they fill a row.
    const std::string target = !TargetOvers.empty()
                                   ? TargetOvers
                                   : std::to_string(gs && gs->curInningInfo ? gs->curInningInfo->targetOvers : 1);
    SetText(ui.Score, std::to_string(status.score) + "/" + std::to_string(status.wicket));
    SetText(ui.RR, "RR " + status.totalRR);
    SetText(ui.Over, std::to_string(status.over) + "." + std::to_string(status.overballs) + "/" + target + ".0");
}

void GameResult::OnSetFirstInningStatus(const platform::Json& status) {
    NeighbourCalls::Note("GameResult.OnSetFirstInningStatus");
    GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo || !gs->userInfo) return;
    MatchData& inning = *gs->curInningInfo;
    // The user counts as the one who batted when the record names him as the bowler: it speaks of
    // the innings to come, while "inningDt" sums up the one just played.
    const bool iBatted = platform::ReadText(status, "bowling") == gs->userInfo->ID;
    const platform::Json& summary = platform::ReadObject(status, "inningDt");
    const IningStatus first = ParseInningData(summary);
    const platform::Json& batter = platform::ReadObject(status, "btuuser");
    const platform::Json& bowler = platform::ReadObject(status, "bouuser");
    const std::string batterName = platform::ReadText(batter, "un");
    const std::string bowlerName = platform::ReadText(bowler, "un");
    // Emptied so that the rows below take the local innings' length and not one left over from an
    // earlier final result.
    TargetOvers.clear();
    SetText(UserUI.Name, iBatted ? batterName : bowlerName);
    SetText(OPPUI.Name, iBatted ? bowlerName : batterName);
    const std::string batterPicture = platform::Has(batter, "pp") ? platform::ReadText(batter, "pp") : std::string();
    const std::string bowlerPicture = platform::Has(bowler, "pp") ? platform::ReadText(bowler, "pp") : std::string();
    LoadPicture(UserUI, iBatted ? batterPicture : bowlerPicture);
    LoadPicture(OPPUI, iBatted ? bowlerPicture : batterPicture);
    // The side without an innings yet shows its initial values.
    const platform::Json empty{{"score", 0}, {"wicket", 0}, {"over", 0}, {"overball", 0}, {"rr", "0"}};
    SetInningUI(UserUI, iBatted ? summary : empty);
    SetInningUI(OPPUI, iBatted ? empty : summary);
    // The server's figures replace the local ones before the target text is built from them: a
    // server score of 84 asks for 85 runs even if the local count differed.
    inning.score = first.score;
    inning.wicket = first.wicket;
    inning.overs = first.over;
    inning.overBalls = first.overballs;
    SetShown(BtnHome, false);
    SetShown(BtnRePlay, false);
    SetShown(BtnUserRematch, false);
    const std::string opp = gs->OppInfo ? gs->OppInfo->Name : std::string();
    SetText(WinTitle, inning.isMyBatting ? opp + " NEED" : "YOU NEED");
    SetText(Windetail, TargetText(inning.score, inning.targetOvers));
    Show();
}

void GameResult::OnCheckFinalStatus(const platform::Json& status) {
    NeighbourCalls::Note("GameResult.OnCheckFinalStatus");
    // 1 is a live match, 2 and 3 are challenges. Any other value is logged and leaves the card as
    // it was.
    const int gt = platform::ReadInt(status, "gt");
    if (gt == 1) {
        LoadFinalResultLive(status);
    } else if (gt == 2 || gt == 3) {
        OnReceiveChallengeResult(status);
    } else {
        platform::LogWarning(kLog, "final result of game mode " + std::to_string(gt) + " ignored");
    }
}

// Shared by the live and the challenge result. Result is set here, so the caller must run this
// before it starts BatCollectAnimation. touchRematch is false for a challenge, whose rematch
// button is hidden.
void GameResult::SetFinalTexts(const platform::Json& status, int reason, bool touchRematch) {
    GS& gs = *GS::Inst;
    Result = platform::ReadText(status, "type");
    TargetOvers = platform::Has(status, "targetover") ? platform::ReadText(status, "targetover") : std::string();
    const platform::Json& user = platform::ReadObject(status, "userInfo");
    const platform::Json& comp = platform::ReadObject(status, "compInfo");
    const std::string oppName = platform::ReadText(comp, "un");
    SetText(UserUI.Name, platform::ReadText(user, "un"));
    SetText(OPPUI.Name, oppName);
    LoadPicture(UserUI, platform::Has(user, "pp") ? platform::ReadText(user, "pp") : std::string());
    LoadPicture(OPPUI, platform::Has(comp, "pp") ? platform::ReadText(comp, "pp") : std::string());
    SetInningUI(UserUI, user);
    SetInningUI(OPPUI, comp);
    SetText(SecInnMsg, "");
    // The prize shown is twice the stake: "500" becomes 1000 before it is formatted. A challenge
    // overwrites CurBetCoin with its own "coins" before it gets here, so the same doubling applies
    // to that amount.
    const std::string won = GS::FormateCoins(ParseBet(gs.CurBetCoin) * 2);
    if (Result == "win") {
        SetText(WinTitle, "YOU WON");
        SetText(Windetail, "Congratulation! You won " + won + " coins");
        // Reason 3 is the natural end of a match and the one that opens the rematch; 2 means a
        // side left and 1 that it timed out.
        if (reason == 3 && touchRematch) SetInteractable(BtnUserRematch, true);
        if (reason == 2) StartCoroutine(ShowOppLeftLbl("LEFT"));
        if (reason == 1) StartCoroutine(ShowOppLeftLbl("TIME OUT"));
    } else if (Result == "lose") {
        SetText(WinTitle, oppName + " WON");
        const char* detail = reason == 2   ? "Oops! You left"
                             : reason == 1 ? "Oops! You missed six chances to bowl"
                                           : "Oops! You need to practice more";
        SetText(Windetail, detail);
        if (reason == 3 && touchRematch) SetInteractable(BtnUserRematch, true);
        // The empty text tells ShowOppLeftLbl that the user himself left or timed out, so it shows
        // his own mark instead of the opponent's label.
        if (reason == 1 || reason == 2) StartCoroutine(ShowOppLeftLbl(""));
    } else if (Result == "tie") {
        SetText(WinTitle, "IT'S TIE");
        SetText(Windetail, "Oops! You need to practice more");
        if (touchRematch && reason == 3) SetInteractable(BtnUserRematch, true);
    } else if (Result == "firstTurn") {
        const std::string opp = gs.OppInfo ? gs.OppInfo->Name : std::string();
        const MatchData* inning = gs.curInningInfo.get();
        SetText(WinTitle, inning && inning->isMyBatting ? opp + " NEED" : "YOU NEED");
        // The target is built from the user's record in the message, not from the local innings: a
        // score of 40 with a "targetover" of 5 reads "41 runs in 5 overs".
        const IningStatus mine = ParseInningData(user);
        SetText(Windetail, std::to_string(mine.score + 1) + " runs <size=10>in " +
                               (TargetOvers.empty() ? std::to_string(inning ? inning->targetOvers : 1) : TargetOvers) +
                               " overs</size>");
    }
}

void GameResult::LoadFinalResultLive(const platform::Json& status) {
    GS& gs = *GS::Inst;
    if (!gs.curInningInfo) return;
    MatchData& inning = *gs.curInningInfo;
    if (BattingController* batting = BattingController::Inst) batting->isInitialized = false;
    inning.coins = platform::ReadText(status, "coins");
    isBuddyShown = platform::ReadBool(status, "isBuddy");
    SetShown(buddiesBtn, isBuddyShown);
    // A reason that is not a number becomes 0 and so ends in the branch for unknown reasons.
    const std::optional<int> parsed = platform::ParseInt(platform::ReadText(status, "reason"));
    const int reason = parsed ? *parsed : 0;
    if (reason == 1 || reason == 2) {
        // Home stands alone in the middle here; at a natural end it moves 250 to the left to make
        // room for the rematch button.
        PlaceButton(BtnHome, {0.f, 100.f});
        SetShown(BtnUserRematch, false);
        isNaturalWin = false;
        gs.isCanRejoin = false;
        gs.SetPrevMatch(0);
        // Forced to true because the match may have ended during the first innings. Otherwise
        // ApplyEffet would count down to a second innings that is not going to be played.
        inning.isSecondInning = true;
    } else if (reason == 3) {
        PlaceButton(BtnHome, {-250.f, 100.f});
        isNaturalWin = true;
    } else {
        // An end the card does not know: the generic texts, no rematch, and the way home open.
        platform::LogWarning(kLog, "final result with an unknown reason; shown without a rematch");
        SetShown(BtnUserRematch, false);
        isNaturalWin = false;
        gs.isCanRejoin = false;
        gs.SetPrevMatch(0);
        inning.isSecondInning = true;
    }
    SetFinalTexts(status, reason, true);
    Invoke("ShowHomeBtn", 1.f);
    StartCoroutine(BatCollectAnimation());
    if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
    Show();
}

void GameResult::OnReceiveChallengeResult(const platform::Json& status) {
    GS& gs = *GS::Inst;
    if (!gs.curInningInfo) return;
    MatchData& inning = *gs.curInningInfo;
    if (ScoreboardChallenge* board = ScoreboardChallenge::Inst) board->HideWaitingPopup();
    if (BattingController* batting = BattingController::Inst) batting->isInitialized = false;
    // Must come before SetFinalTexts, which works out the prize from CurBetCoin.
    gs.CurBetCoin = platform::ReadText(status, "coins");
    inning.coins = gs.CurBetCoin;
    isBuddyShown = platform::ReadBool(status, "isBuddy");
    SetShown(buddiesBtn, isBuddyShown);
    SetShown(BtnUserRematch, false);
    SetShown(BtnRePlay, false);
    PlaceButton(BtnHome, {0.f, 100.f});
    inning.isSecondInning = true;
    gs.isCanRejoin = false;
    gs.SetPrevMatch(0);
    const std::optional<int> parsed = platform::ParseInt(platform::ReadText(status, "reason"));
    const int reason = parsed ? *parsed : 0;
    // The same split as in the live result, where 1 and 2 are early ends, but here every higher
    // number counts as natural.
    isNaturalWin = reason > 2;
    SetFinalTexts(status, reason, false);
    Invoke("ShowHomeBtn", 1.f);
    // Only a win or a loss makes bats fly (a tie or a first turn none).
    StartCoroutine(BatCollectAnimation());
    if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
    // The opponent is emptied only after SetFinalTexts has read his name. The later message in
    // ApplyEffet takes OppName from the innings, so it does not depend on this record.
    gs.OppInfo = std::make_shared<OppData>();
    // Does what Show does except for the NONE camera tag, so this path leaves the cameras as they
    // are.
    if (_trans) _trans->SetLocalScale(platform::vec3::one);
    StartCoroutine(ApplyEffet(true));
}

void GameResult::SetReMatchMSG(const std::string& who, std::string msg) {
    // Any word other than "user" addresses the opponent's bubble.
    const InningUI& ui = who == "user" ? UserUI : OPPUI;
    SetText(ui.RematchMsg, msg);
    if (ui.RematchMsgObj) ui.RematchMsgObj->SetActive(true);
    (who == "user" ? UserBubble : OppBubble) = std::move(msg);
}

// The text is taken by value because the routine goes on 2 s later, when the caller's string may
// be gone.
platform::Routine GameResult::ShowOppLeftLbl(std::string text) {
    co_await platform::WaitForSeconds{2.f};
    if (text.empty()) {
        if (UserTimeoutObj) UserTimeoutObj->SetActive(true);
        co_return;
    }
    SetText(OppLeftLBLTxt, text);
    if (OppLeftLBLObj) OppLeftLBLObj->SetActive(true);
    OppLeftLBL = std::move(text);
}

void GameResult::OnAddFrndBtnClick() {
    const GS* gs = GS::Inst;
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    // Hidden before the request goes out, so one card cannot send it twice.
    SetShown(buddiesBtn, false);
    platform::Json request = platform::Json::object();
    request["en"] = "BR";
    request["data"] = {{"rUserId", gs && gs->curInningInfo ? gs->curInningInfo->OppID : std::string()}};
    if (SocketHandler* socket = SocketHandler::Inst) socket->SendData(request);
}

void GameResult::HideRematchBtn() {
    SetInteractable(BtnUserRematch, false);
}

void GameResult::ShowHomeBtn() {
    // Showing a button does not make it interactable, and an earlier tap may have closed it, so
    // both are set.
    SetShown(BtnHome, true);
    SetInteractable(BtnHome, true);
}

void GameResult::OnNewMatchBtnClick() {
    GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo) return;
    if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    SetInteractable(BtnNewMatch, false);
    // The lobby starts a fresh live match of the same length.
    gs->isCanStartNewMatch = true;
    gs->isCanRejoin = false;
    gs->SetPrevMatch(0);
    SocketEventManager::SubmitReportTOFirebase(1, 0, 0);
    gs->LoadNextScene("Menu");
}

void GameResult::DisplayResScreen() {
    Show();
}

// The two player panels grow in both directions, the title and the detail line only in height. On
// the way in the easing overshoots, so val goes slightly above 1 before it settles.
void GameResult::OnScale(float val) {
    if (OppRect) OppRect->SetLocalScale({val, val, val});
    if (UserRect) UserRect->SetLocalScale({val, val, val});
    if (TitleRect) TitleRect->SetLocalScale({1.f, val, 1.f});
    if (DetailRect) DetailRect->SetLocalScale({1.f, val, 1.f});
}

// Brings the card's parts in (isIN) or out. Only the way in continues after the wait: it opens the
// buttons of a finished match or runs the count-down to the second innings.
platform::Routine GameResult::ApplyEffet(bool isIN) {
    if (GroundView* map = GroundView::Inst) map->SetInFront(false);
    if (HUDManager* hud = HUDManager::Inst) hud->ShowEventMissMatchWarning(false);
    if (SoundManager* sound = SoundManager::Inst) sound->StopBG();
    // The way in runs from 0 to 1, the way out from 1 to 0.01, both over half a second and
    // independent of the time scale, so a stopped match clock does not freeze them.
    platform::Tween::Value(*gameObject(), isIN ? 0.f : 1.f, isIN ? 1.f : 0.01f, 0.5f, [this](float v) { OnScale(v); })
        .SetEase(isIN ? platform::Ease::OutBack : platform::Ease::OutExpo)
        .SetIgnoreTimeScale(true);
    co_await platform::WaitForSeconds{1.f};
    if (!isIN) co_return;
    // GS is fetched after the wait, since it may have gone during that second.
    GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo) co_return;
    if (gs->curInningInfo->isSecondInning) {
        if (gs->gameMode == GameMode::Practice || gs->gameMode == GameMode::Endless) {
            // Home stands left of Replay, the pair centred on the card as Home and Rematch are in a live match.
            PlaceButton(BtnHome, {-250.f, 100.f});
            SetShown(BtnHome, true);
            SetShown(BtnRePlay, true);
            SetInteractable(BtnHome, true);
            SetInteractable(BtnRePlay, true);
        } else if (gs->gameMode == GameMode::Online) {
            // The rematch opens only after a natural end, and HideRematchBtn closes it 10 s later.
            // This also overrides what SetFinalTexts set a second earlier.
            SetInteractable(BtnUserRematch, isNaturalWin);
            Invoke("HideRematchBtn", 10.f);
        } else {
            SetText(SecInnMsg, gs->curInningInfo->OppName + " will take his turn.");
        }
        ShowFullScreenAdLater(1.f);
        co_return;
    }
    SetInteractable(BtnHome, true);
    SetInteractable(BtnRePlay, true);
    SetInteractable(BtnUserRematch, false);
    if (SecInnMsg) SecInnMsg->SetEnabled(true);
    if (gs->gameMode == GameMode::Online || gs->gameMode == GameMode::Practice) ShowFullScreenAdLater(1.f);
    // Counting from 3 would show 3 and 2 for a second each. Once 1 is written, count drops to 0
    // and the second innings starts in the same pass, so n numbers take n - 1 waits.
    for (int count = kSecondInningsCountDown;;) {
        SetText(SecInnMsg, "Second innings starts in " + std::to_string(count) + " seconds");
        --count;
        if (count < 1) {
            // Passing false makes the new routine stop after its wait; with true it would begin
            // another count-down.
            StartCoroutine(ApplyEffet(false));
            if (GS* state = GS::Inst) state->StartSecondInning();
            co_return;
        }
        co_await platform::WaitForSeconds{1.f};
    }
}

void GameResult::OnHomeBtnClick() {
    GS* gs = GS::Inst;
    if (!gs) return;
    if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    SetInteractable(BtnHome, false);
    gs->isCanRejoin = false;
    gs->SetPrevMatch(0);
    // Modes numbered below 4 ask the server and stay on this scene until it answers, the others
    // load the lobby themselves. The test rests on the numeric order of GameMode, so inserting a
    // mode can change which way an existing one takes.
    if (static_cast<int>(gs->gameMode) < 4) {
        // The server's answer takes the client back to the lobby.
        platform::Json request = platform::Json::object();
        request["en"] = "HOME";
        request["data"] = platform::Json::object();
        if (SocketHandler* socket = SocketHandler::Inst) socket->SendData(request);
    } else {
        gs->LoadNextScene("Menu");
    }
    gs->isBackThroughHome = true;
}

namespace {

// The centre of a rectangle on its canvas.
glm::vec2 Centre(const platform::RectTransform& rect) {
    // A rectangle at x 100 with a width of 80 has its centre at x 140.
    const platform::Rect area = rect.canvasRect();
    return {area.x + area.width / 2.f, area.y + area.height / 2.f};
}

}  // namespace

// Sends a row of bat icons from the loser's picture to the winner's. It reads Result after its
// first wait, so the final texts must be set before it starts.
platform::Routine GameResult::BatCollectAnimation() {
    co_await platform::WaitForSeconds{2.f};
    // Anything but a win or a loss leaves loser null, and the routine ends below without making a
    // bat.
    const InningUI* loser = Result == "win" ? &OPPUI : Result == "lose" ? &UserUI : nullptr;
    const InningUI* winner = Result == "win" ? &UserUI : &OPPUI;
    if (!loser || !loser->loader || !winner->loader || !batCutAnimParent || !BatPrefb) co_return;
    const auto* from = loser->loader->gameObject()->GetComponent<platform::RectTransform>();
    const auto* to = winner->loader->gameObject()->GetComponent<platform::RectTransform>();
    if (!from || !to) co_return;
    // The icons stand on the parent's middle: their anchored positions are offsets from it.
    const glm::vec2 middle = Centre(*batCutAnimParent);
    // With the middle at (400, 300), a picture centred on (150, 500) gives a start of (-250, 200).
    const glm::vec2 start = Centre(*from) - middle;
    const glm::vec2 target = Centre(*to) - middle;
    for (int i = 0; i < kBats; ++i) {
        if (i > 0) co_await platform::WaitForSeconds{0.1f};
        // Checked again for each bat, because the parent may have been destroyed during the 0.1 s
        // pause.
        if (!batCutAnimParent) co_return;
        platform::GameObject* bat = platform::Instantiate(BatPrefb, batCutAnimParent->transform());
        auto* rect = bat ? bat->GetComponent<platform::RectTransform>() : nullptr;
        if (!rect) co_return;
        ++batsMade;
        platform::Tween::Scale(*bat, {0.5f, 0.5f, 0.5f}, 0.1f).SetEase(platform::Ease::OutElastic);
        rect->SetAnchoredPosition(start);
        // The move captures a handle instead of the raw pointer, so a step that comes after the
        // icon is gone does nothing.
        const platform::Handle<platform::RectTransform> icon(rect);
        platform::Tween::Value(*bat, platform::Vector3(start.x, start.y, 0.f),
                               platform::Vector3(target.x, target.y, 0.f), 1.f,
                               [icon](platform::Vector3 at) {
                                   if (icon) icon->SetAnchoredPosition({at.x, at.y});
                               })
            .SetEase(platform::Ease::OutExpo);
        // The bat shrinks from 0.5 s to 0.7 s, while the move lasts 1 s. With this easing about 97
        // % of the way is covered by 0.5 s, so it vanishes practically at the winner's picture.
        platform::Tween::Scale(*bat, platform::vec3::zero, 0.2f).SetDelay(0.5f);
        // Gone once it has shrunk away.
        platform::Destroy(bat, 1.5f);
    }
}

// Asks for the advertisement without knowing the manager's type: it finds the object by name and
// calls the method by name. If there is no such object or method, nothing happens.
void GameResult::ShowFullScreenAdLater(float delay) {
    platform::GameObject* manager = platform::GameObject::Find(kAdManager);
    if (!manager) return;
    for (platform::Behaviour* part : manager->GetComponents<platform::Behaviour>()) {
        if (platform::Methods::Resolve(*part, "ShowFullScreenAd")) {
            part->Invoke("ShowFullScreenAd", delay);
            // Stops at the first component that has the method, so one call asks for one
            // advertisement at most.
            return;
        }
    }
}
