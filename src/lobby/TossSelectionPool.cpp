/*
 * Leads the player from the choice of an opponent through the toss to the match scene. Clicks and
 * server messages mostly just set flags and the Instruction text, and Update turns these into what
 * is visible. A live game sends each choice to the server and waits for its message; practice
 * settles the toss here in a coroutine. Pauses between steps are named Invoke calls, which
 * OnOpenScreen and CloseScreen cancel through CancelDelayedSteps. Match data is kept in the global
 * GS: the current match, the opponent and the bet.
 */
#include "lobby/TossSelectionPool.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "core/Constant.h"
#include "core/CricketEventManager.h"
#include "core/Enumerations.h"
#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "core/SoundManager.h"
#include "lobby/MainDashBoard.h"
#include "lobby/OnLineFBFrndz.h"
#include "net/IMGLoader.h"
#include "net/Loading.h"
#include "net/NetworkCheck.h"
#include "net/Request.h"
#include "platform/json/Fields.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/random/Random.h"
#include "platform/routine/Routine.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/store/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Halvex::Cricket::Engine;
using platform::Json;

namespace {

constexpr const char* kLog = "TossSelectionPool";

// For steps that cannot go on without the global state: they stop with an exception. Code that can
// do without it tests GS::Inst itself.
GS& Global() {
    if (GS::Inst == nullptr) throw platform::MissingReference("the global state does not exist");
    return *GS::Inst;
}

// The reference belongs to the current match record, so fetch it again after a new match is
// started or a coroutine has waited.
MatchData& Inning() {
    GS& gs = Global();
    if (!gs.curInningInfo) throw platform::MissingReference("no match is being set up");
    return *gs.curInningInfo;
}

// Empty when no profile is loaded.
std::string OwnId() {
    const GS* gs = GS::Inst;
    return gs && gs->userInfo ? gs->userInfo->ID : std::string();
}

std::string OversText() {
    return std::to_string(Inning().targetOvers);
}

void HideBusy() {
    if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
}

// The statistics of a detail record, as the pre-match overview card shows them.
void ReadOverView(const Json& detail, OverViewInfo& view) {
    // A statistic absent from the record becomes empty text and still overwrites the field, so no
    // number of an earlier player is left on the card.
    const auto text = [&detail](const char* key) {
        return platform::Has(detail, key) ? platform::ReadText(detail, key) : std::string();
    };
    view.TotalScore = text("run");
    view.Wickets = text("wic");
    view.BattingAvrg = text("ba");
    view.BowlingEcho = text("be");
    view.TotalSix = text("six");
    view.TotalFours = text("four");
    view.TotalMatchPlayed = text("nmp");
    view.WinProb = text("wp");
}

HandTyp ReadHand(const Json& detail) {
    const int hand = platform::ReadInt(detail, "ht");
    // Checked before the cast, which would accept any number: a 2 ends in a FieldError.
    if (hand != 0 && hand != 1) throw platform::FieldError("ht", "is not a batting hand");
    return static_cast<HandTyp>(hand);
}

// Hiding is done by zero scale, so the object stays active.
void Show(const platform::Handle<platform::RectTransform>& rect, bool shown) {
    if (platform::RectTransform* r = rect.get()) r->SetLocalScale(platform::Vector3(shown ? 1.f : 0.f));
}

void Write(const platform::Handle<platform::Text>& label, const std::string& text) {
    // Update calls this each frame; the comparison avoids setting a label that already has the
    // text.
    if (platform::Text* t = label.get(); t && t->text() != text) t->SetText(text);
}

}  // namespace

void TossSelectionPool::RegisterMethods() {
    using platform::Methods;
    // Delayed steps are found by these strings, and CancelDelayedSteps repeats some of them; a
    // renamed step has to be changed in each place.
    Methods::Register<TossSelectionPool>("Init", &TossSelectionPool::Init);
    Methods::Register<TossSelectionPool>("StartMatch", &TossSelectionPool::StartMatch);
    Methods::Register<TossSelectionPool>("BatCutAnimation", &TossSelectionPool::BatCutAnimation);
    Methods::Register<TossSelectionPool>("OpenBatORBowlSelection", &TossSelectionPool::OpenBatORBowlSelection);
    Methods::Register<TossSelectionPool>("HandleBatORBowlSelectionEvent",
                                         &TossSelectionPool::HandleBatORBowlSelectionEvent);
    Methods::Register<TossSelectionPool>("OnSelectToss", &TossSelectionPool::OnSelectToss);
    Methods::Register<TossSelectionPool>("OnSelectBatORBowl", &TossSelectionPool::OnSelectBatORBowl);
    Methods::Register<TossSelectionPool>("OnButtonClick", &TossSelectionPool::OnButtonClick);
}

void TossSelectionPool::StartLiveMatch(int overs) {
    GS& gs = Global();
    gs.StartNewMatch(GameMode::Online, overs);
    // A fresh, empty opponent matters later: the toss result fills in the loser's opponent id only
    // if that id is still empty.
    gs.OppInfo = std::make_shared<OppData>();
    OnOpenScreen();
    // Has to follow OnOpenScreen, which cancels a pending "Init".
    Invoke("Init", 0.5f);
}

void TossSelectionPool::CancelDelayedSteps() {
    for (const char* call : {"StartMatch", "BatCutAnimation", "OpenBatORBowlSelection", "Init"}) CancelInvoke(call);
}

// Subscriptions follow the enabled state. Each one here has its counterpart in OnDisable, and the
// two lists must stay in step.
void TossSelectionPool::OnEnable() {
    CricketEventManager::OnCheckReMatch.Subscribe(this, &TossSelectionPool::HandleRematch);
    CricketEventManager::OnUserPicLoaded.Subscribe(this, &TossSelectionPool::SetUserPic);
    CricketEventManager::OnOppPicLoaded.Subscribe(this, &TossSelectionPool::SetOppPic);
}

void TossSelectionPool::OnDisable() {
    CricketEventManager::OnCheckReMatch.Unsubscribe(this, &TossSelectionPool::HandleRematch);
    CricketEventManager::OnUserPicLoaded.Unsubscribe(this, &TossSelectionPool::SetUserPic);
    CricketEventManager::OnOppPicLoaded.Unsubscribe(this, &TossSelectionPool::SetOppPic);
}

// Runs both when the picture event fires and when the two players are shown, so it accepts a
// profile or address that is not there yet and leaves the icon alone.
void TossSelectionPool::SetUserPic() {
    const GS* gs = GS::Inst;
    IMGLoader* icon = UserIconLoader.get();
    if (icon && gs && gs->userInfo && !gs->userInfo->PicUrl.empty()) icon->LoadIMG(gs->userInfo->PicUrl);
}

void TossSelectionPool::SetOppPic() {
    const GS* gs = GS::Inst;
    IMGLoader* icon = OppIconLoader.get();
    if (icon && gs && gs->OppInfo && !gs->OppInfo->Url.empty()) icon->LoadIMG(gs->OppInfo->Url);
}

void TossSelectionPool::HandleRematch() {
    NeighbourCalls::Note("TossSelectionPool.HandleRematch");
    GS& gs = Global();
    // Without an agreed rematch, or with no opponent to play again, the dashboard opens and
    // nothing of the match changes.
    if (!gs.curInningInfo || !gs.curInningInfo->isgotRematch || !gs.OppInfo) {
        if (MainDashBoard* board = MainDashBoard::Inst) board->OnOpenScreen();
        return;
    }
    // The server seats both players at a new table of the same length and bet and goes straight to its toss
    // ("TSR"); the opponent stays the one of the match just played.
    const MatchData& played = *gs.curInningInfo;
    // Overs and bet are copied out before StartNewMatch, because `played` refers to the record of
    // the match just finished.
    const int overs = played.targetOvers;
    // A missing or "0" stake falls back to the current bet: with coins "0" and CurBetCoin "500"
    // the rematch is for "500".
    const std::string bet = played.coins.empty() || played.coins == "0" ? gs.CurBetCoin : played.coins;
    // This shared pointer keeps the opponent alive while the new match is set up; it is put back
    // afterwards.
    const std::shared_ptr<OppData> opponent = gs.OppInfo;
    if (MainDashBoard* board = MainDashBoard::Inst) board->CloseScreen();
    gs.StartNewMatch(GameMode::Online, overs);
    gs.OppInfo = opponent;
    gs.CurBetCoin = bet;
    MatchData& next = Inning();
    next.OppName = opponent->Name;
    next.OppID = opponent->ID;
    next.coins = bet;
    // The screen opens on the toss to come: no search, no mode choice, no way home.
    CancelDelayedSteps();
    StopCoroutine(localToss_);
    headToHead_ = coinShown_ = false;
    transform()->SetLocalScale(platform::vec3::one);
    isModeOffered = isTossOffered = isBatBowlOffered = isSearching = false;
    HideFriendsGrid();
    // Shows both players although headToHead_ is false, since Update accepts either flag.
    isOpponentMatch = true;
    isHomeShown = false;
    // Touch stays locked until OnReceivedTossSelection opens it.
    gs.isCanTouchUI = false;
    Instruction.clear();
    platform::LogInfo(kLog, "rematch against " + opponent->Name + " for " + bet + " coins");
}

// Resets the choices but leaves isWaiting, isOpponentMatch and Instruction alone. Callers rely on
// this: a turn-based invitation switches the waiting notice on just before opening the screen.
void TossSelectionPool::OnOpenScreen() {
    // A fresh screen: the delayed steps of an earlier one are cancelled. Whoever opens it for a choice of opponent
    // asks for Init; the server's own steps ("PD", an accepted request) open it without.
    CancelDelayedSteps();
    StopCoroutine(localToss_);
    transform()->SetLocalScale(platform::vec3::one);
    isModeOffered = isTossOffered = isBatBowlOffered = isSearching = false;
    headToHead_ = coinShown_ = false;
    isHomeShown = true;
    HideFriendsGrid();
}

void TossSelectionPool::Init() {
    NeighbourCalls::Note("TossSelectionPool.Init");
    Instruction.clear();
    const GS* gs = GS::Inst;
    // Practice has no opponent to choose, so it goes straight to the local toss; the other modes
    // offer the choice first.
    if (gs && gs->gameMode == GameMode::Practice) {
        StartTossSelectionLocal();
        return;
    }
    isModeOffered = true;
    Instruction = "Select any option to play";
    HideFriendsGrid();
}

// The screen shrinks to zero but is not disabled, so its event subscriptions stay in force.
void TossSelectionPool::CloseScreen() {
    NeighbourCalls::Note("TossSelectionPool.CloseScreen");
    CancelDelayedSteps();
    StopCoroutine(localToss_);
    transform()->SetLocalScale(platform::vec3::zero);
    isModeOffered = isSearching = isTossOffered = isBatBowlOffered = false;
    headToHead_ = coinShown_ = false;
    HideFriendsGrid();
    // The default picture goes back in both places, so the next opening does not begin with the
    // last opponent's face.
    for (IMGLoader* icon : {UserIconLoader.get(), OppIconLoader.get()}) {
        if (icon && Constant::DefaultImage) icon->LoadIMG(Constant::DefaultImage);
    }
}

// The tiles are kept; only the grid's scale changes.
void TossSelectionPool::HideFriendsGrid() {
    if (OnLineFBFrndz* grid = OnLineFBFrndz::Inst) grid->transform()->SetLocalScale(platform::vec3::zero);
}

bool TossSelectionPool::IsVisible() const {
    return transform()->localScale().x > 0.f;
}

void TossSelectionPool::ShowWaitingProcess(bool val) {
    NeighbourCalls::Note("TossSelectionPool.ShowWaitingProcess");
    isWaiting = val;
    waitingText_ = "Waiting for opponent response";
}

// The same notice without words: the indicator shows and the label is emptied.
void TossSelectionPool::ShowWaitingProcessBlank() {
    NeighbourCalls::Note("TossSelectionPool.ShowWaitingProcessBlank");
    isWaiting = true;
    waitingText_.clear();
}

// An argument that matches none of the names gives the click sound and nothing more.
void TossSelectionPool::OnButtonClick(std::string arg) {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    if (arg == "FB") {
        CheckFBPermissions();
    } else if (arg == "Glob") {
        OnSelectHTHWorld();
    } else if (arg == "head" || arg == "tail") {
        OnSelectToss(std::move(arg));
    } else if (arg == "batting" || arg == "bowling") {
        OnSelectBatORBowl(std::move(arg));
    }
}

void TossSelectionPool::CheckFBPermissions() {
    const std::vector<std::string> granted = platform::SplitPermissions(platform::Prefs::GetString("PER", ""));
    const bool friends = std::find(granted.begin(), granted.end(), "user_friends") != granted.end();
    // Only an "FB" session without the "user_friends" permission is stopped, and gets the alert;
    // other sessions pass without a check.
    if (platform::Prefs::GetString("SSN", "") != "FB" || friends) {
        OnSelectHTHFB();
    } else if (MainDashBoard* board = MainDashBoard::Inst) {
        board->ShowMissingPerAlert();
    }
}

void TossSelectionPool::OnSelectHTHFB() {
    OnLineFBFrndz* grid = OnLineFBFrndz::Inst;
    if (grid == nullptr || !grid->isCanLoadData) return;
    // Closed until the list arrives or the timeout runs, so repeated taps send one request.
    grid->isCanLoadData = false;
    // Without an answer the button opens again after the lobby's click guard time.
    grid->Invoke("ReopenLoadData", Global().UIClickThresholdTime);
    grid->transform()->SetLocalScale(platform::vec3::one);
    Json data = Json::object();
    data["coins"] = Global().CurBetCoin;
    data["gt"] = static_cast<int>(Global().gameMode);
    SendRequest("HSFC", std::move(data));
    Instruction.clear();
}

// Asks the server for a random opponent. The click lock set here is not on a timer: a later server
// step, such as the toss offer, lifts it.
void TossSelectionPool::OnSelectHTHWorld() {
    GS& gs = Global();
    if (!gs.isCanTouchUI) return;
    Instruction.clear();
    gs.isCanTouchUI = false;
    if (OnLineFBFrndz* grid = OnLineFBFrndz::Inst) grid->ShowAlert("");
    HideFriendsGrid();
    isModeOffered = false;
    Json data = Json::object();
    data["speed"] = NetworkCheck::Speed;
    data["type"] = OversText();
    data["coins"] = gs.CurBetCoin;
    data["gt"] = static_cast<int>(gs.gameMode);
    SendRequest("PR", std::move(data));
    isSearching = true;
}

void TossSelectionPool::OnSelectTossLive(std::string val) {
    GS& gs = Global();
    // Two guards: the shared lock stops a double tap, and isTossOffered stops a call when this
    // player was not asked for one.
    if (!gs.isCanTouchUI || !isTossOffered) return;
    gs.isCanTouchUI = false;
    isTossOffered = false;
    // Anything other than "head" counts as "tail", so the server gets one of two words.
    MySelection = val == "head" ? "head" : "tail";
    Instruction = "Processing..please wait";
    Json data = Json::object();
    data["rUserId"] = gs.OppInfo ? gs.OppInfo->ID : std::string();
    data["select"] = MySelection;
    data["type"] = OversText();
    SendRequest("TSP", std::move(data));
}

// Sends the toss winner's choice. The text shown now is provisional; OnReceiveFinalTableResponse
// replaces it with what the server decided.
void TossSelectionPool::OnSelectBatORBowlLive(std::string val) {
    GS& gs = Global();
    if (!gs.isCanTouchUI || !isBatBowlOffered) return;
    gs.isCanTouchUI = false;
    isBatBowlOffered = false;
    const std::string select = val == "batting" ? "batting" : "bowling";
    Instruction = std::string("You choose to ") + (select == "batting" ? "bat" : "bowl") + " first";
    Json data = Json::object();
    data["rUserId"] = gs.OppInfo ? gs.OppInfo->ID : std::string();
    data["select"] = select;
    data["type"] = OversText();
    SendRequest("FINALTABLE", std::move(data));
}

// The content of the answer is not used; it just keeps touch locked until the toss.
void TossSelectionPool::OnReceivedPlayingRequestResponse(const Json& /*obj*/) {
    NeighbourCalls::Note("TossSelectionPool.OnReceivedPlayingRequestResponse");
    Global().isCanTouchUI = false;
}

void TossSelectionPool::OnReceivedPlayersData(const Json& e) {
    NeighbourCalls::Note("TossSelectionPool.OnReceivedPlayersData");
    GS& gs = Global();
    const Json& data = platform::ReadObject(e, "data");
    gs.TableId = platform::ReadText(data, "tableId");
    isOpponentMatch = true;
    // Has to come before OpenPlayerMatchMaking and the Invoke below: it clears headToHead_ and
    // cancels "BatCutAnimation", so a later call would undo both.
    OnOpenScreen();
    const Json& comp = platform::ReadObject(data, "compInfo");
    // The name and picture arrive here but the opponent's id does not; the toss messages bring it.
    if (!gs.OppInfo) gs.OppInfo = std::make_shared<OppData>();
    gs.OppInfo->Url = platform::ReadText(comp, "pp");
    gs.OppInfo->Name = platform::ReadText(comp, "un");
    Inning().OppName = gs.OppInfo->Name;
    gs.CurBetCoin = platform::ReadText(data, "coins");
    isSearching = false;
    OpenPlayerMatchMaking();
    Invoke("BatCutAnimation", 2.f);
    HideBusy();
}

void TossSelectionPool::OnReceivedTossSelection(const Json& e) {
    NeighbourCalls::Note("TossSelectionPool.OnReceivedTossSelection");
    GS& gs = Global();
    gs.isCanTouchUI = true;
    const Json& data = platform::ReadObject(e, "data");
    const std::string flag = platform::ReadText(data, "flag");
    const std::string id = platform::ReadText(data, "ID");
    // Both conditions are needed: the flag must be "1" and the id must be this player's own.
    // Otherwise the other side calls and the text says to wait.
    const bool iCall = flag == "1" && id == OwnId();
    if (iCall) {
        if (!gs.OppInfo) gs.OppInfo = std::make_shared<OppData>();
        gs.OppInfo->ID = platform::ReadText(data, "rUserId");
    }
    // Remembered until the result is in, because the winner's text and delay depend on who made
    // the call.
    isSelectedByME = iCall;
    isTossOffered = iCall;
    MySelection.clear();
    const std::string opp = gs.OppInfo ? gs.OppInfo->Name : std::string();
    Instruction = iCall ? "Select Heads or Tails" : opp + " is selecting the Toss, Please wait for result";
    HideBusy();
}

void TossSelectionPool::OnReceivedTossSelectionProcessResponse(const Json& e) {
    NeighbourCalls::Note("TossSelectionPool.OnReceivedTossSelectionProcessResponse");
    GS& gs = Global();
    isSearching = false;
    gs.isCanTouchUI = true;
    const Json& data = platform::ReadObject(e, "data");
    // Kept in members, since the step that uses them runs 3 s later, when the message is gone.
    tossFlag_ = platform::ReadText(data, "flag");
    tossWinner_ = platform::ReadText(data, "ID");
    if (tossFlag_ == "1" && tossWinner_ == OwnId()) {
        if (!gs.OppInfo) gs.OppInfo = std::make_shared<OppData>();
        gs.OppInfo->ID = platform::ReadText(data, "rUserId");
    } else if (gs.OppInfo && gs.OppInfo->ID.empty()) {
        // The loser learns the opponent's id from the winner's.
        gs.OppInfo->ID = tossWinner_;
    }
    isTossOffered = false;
    CoinFace = (MySelection == "head") == (tossFlag_ != "1") ? "Head" : "Tails";
    Invoke("HandleBatORBowlSelectionEvent", 3.f);
    HideBusy();
}

// Runs 3 s after the toss result. A winner who called gets his options another 3 s later, 6 s
// after the result; a winner whose opponent called wrongly gets them at once; the loser just
// waits.
void TossSelectionPool::HandleBatORBowlSelectionEvent() {
    const bool iWon = tossFlag_ == "1" && tossWinner_ == OwnId();
    const GS* gs = GS::Inst;
    const std::string opp = gs && gs->OppInfo ? gs->OppInfo->Name : std::string();
    if (iWon && isSelectedByME) {
        Instruction = "Congratulations! you won the toss, now please select below option.";
        Invoke("OpenBatORBowlSelection", 3.f);
    } else if (iWon) {
        Instruction = "Congratulations! opponent lose the toss, now please select below option.";
        OpenBatORBowlSelection();
    } else {
        Instruction = opp + " is selecting for batting or bowling, Please wait for result";
    }
    // Cleared last, as the branches above still need it.
    if (isSelectedByME) isSelectedByME = false;
}

void TossSelectionPool::OpenBatORBowlSelection() {
    isBatBowlOffered = true;
}

// Reads its fields from the argument itself, where the neighbouring handlers first open a "data"
// object inside the message.
void TossSelectionPool::OnReceiveFinalTableResponse(const Json& data) {
    NeighbourCalls::Note("TossSelectionPool.OnReceiveFinalTableResponse");
    GS& gs = Global();
    gs.isCanTouchUI = true;
    const std::string id = platform::ReadText(data, "ID");
    const bool batting = platform::ReadText(data, "select") == "batting";
    const bool mine = id == OwnId();
    // The player bats when he chose batting or when the other chose bowling. In the second case
    // both values are false, so they are equal and the comparison still gives bat.
    Instruction = batting == mine ? "You have to bat first" : "You have to bowl first";
    isBatBowlOffered = false;
    if (SoundManager* sound = SoundManager::Inst) sound->FadeBG(false);
}

// The match configuration. Both numbers are checked before they are cast to enumerations, so a bad
// one throws before the mode or the bowler changes. Modes 1 to 3 start a match from here; 4 to 6
// pass the check but only store the mode and the kind of bowler.
void TossSelectionPool::OnReceiveGCR(const Json& e) {
    NeighbourCalls::Note("TossSelectionPool.OnReceiveGCR");
    GS& gs = Global();
    const Json& data = platform::ReadObject(e, "data");
    const int gt = platform::ReadInt(data, "gt");
    const int spinner = platform::ReadInt(data, "spinner");
    if (spinner != 0 && spinner != 1) throw platform::FieldError("spinner", "is not a kind of bowler");
    if (gt < 1 || gt > 6) throw platform::FieldError("gt", "is not a game mode");
    // Set before the branches, because StartChallenge looks at the stored mode to decide whether
    // there is a target.
    gs.gameMode = static_cast<GameMode>(gt);
    Inning().bowlingType = static_cast<BowlingType>(spinner);
    if (gt == 1) {
        StartOnlineMatch(data);
    } else if (gt == 2 || gt == 3) {
        StartChallenge(data);
    }
}

void TossSelectionPool::StartChallenge(const Json& data) {
    GS& gs = Global();
    MatchData& inning = Inning();
    // Every value is read before the match is set up: a configuration with a bad one changes nothing of it.
    const int field = platform::ReadInt(data, "field");
    const bool second = platform::ReadBool(data, "ing");
    // The final result ("HTHR") is taken only for this table.
    const std::string table = platform::Has(data, "tableId") ? platform::ReadText(data, "tableId") : std::string();
    const Json& userDetail = platform::ReadObject(data, "userDetail");
    const Json& compDetail = platform::ReadObject(data, "compUserDetail");
    // The server may list the two players either way round. If userDetail carries the other
    // player's id, compDetail is taken as this player's record.
    const bool userFirst = platform::ReadText(userDetail, "id") == OwnId();
    const Json& mine = userFirst ? userDetail : compDetail;
    const Json& theirs = userFirst ? compDetail : userDetail;
    const HandTyp myHand = ReadHand(mine);
    const HandTyp theirHand = ReadHand(theirs);
    const std::string oppId = platform::ReadText(theirs, "id");
    const std::string oppName = platform::ReadText(theirs, "un");
    const std::string oppPicture = platform::ReadText(theirs, "pp");
    // Filled only for the second innings of a turn-based challenge: the opponent has already
    // played, and his score, wickets and overs are the mark to beat.
    std::optional<MatchData> target;
    if (gs.gameMode == GameMode::TBChallenge && second) {
        const Json& result = platform::ReadObject(theirs, "result");
        target.emplace();
        target->score = platform::ReadInt(result, "score");
        target->wicket = platform::ReadInt(result, "wicket");
        target->overs = platform::ReadInt(result, "over");
    }
    // The kits are checked as they are put on, before the match records change.
    gs.UpdateUserDressCode(mine);
    gs.UpdateOpponentDressCode(theirs);
    // The challenger always bats; the other side is played here, against the server's deliveries.
    inning.isMyBatting = true;
    // A new object, so no value of the previous opponent survives; it must exist before his
    // statistics and names are written below.
    gs.OppInfo = std::make_shared<OppData>();
    gs.receivedFieldID = field;
    gs.TableId = table;
    inning.isPlayingRobot = true;
    inning.isSecondInning = second;
    if (gs.userInfo) {
        ReadOverView(mine, *gs.userInfo->overView);
        gs.userInfo->handTyp = myHand;
    }
    ReadOverView(theirs, *gs.OppInfo->overView);
    inning.OppHandTyp = theirHand;
    // The id is kept in two places because different steps read it: friend requests use the match
    // record, the toss uses OppInfo.
    inning.OppID = gs.OppInfo->ID = oppId;
    inning.OppName = gs.OppInfo->Name = oppName;
    gs.OppInfo->Url = oppPicture;
    inning.coins = gs.CurBetCoin;
    // Replaced only when there is a target; otherwise the earlier record stays as it was.
    if (target) gs.prevInningInfo = std::make_shared<MatchData>(*target);
    isBatBowlOffered = false;
    Invoke("StartMatch", 1.f);
    isOpponentMatch = true;
}

// Sets up a live match from the ids of the side that bats and the side that bowls, then starts it
// after a second.
void TossSelectionPool::StartOnlineMatch(const Json& data) {
    GS& gs = Global();
    MatchData& inning = Inning();
    const std::string batting = platform::ReadText(data, "batting");
    const std::string bowling = platform::ReadText(data, "bowling");
    gs.TableId = platform::ReadText(data, "tableId");
    const Json& userDetail = platform::ReadObject(data, "userDetail");
    const Json& compDetail = platform::ReadObject(data, "compUserDetail");
    const std::string own = OwnId();
    if (own == batting || own == bowling) {
        // The opponent is whoever has the other role: with own id "7", batting "7" and bowling
        // "9", this player bats and OppID becomes "9".
        inning.isMyBatting = own == batting;
        inning.OppID = inning.isMyBatting ? bowling : batting;
        if (!gs.OppInfo) gs.OppInfo = std::make_shared<OppData>();
        gs.OppInfo->ID = inning.OppID;
        // The order of the two records says nothing about who bats, so each is matched by id.
        const bool userFirst = platform::ReadText(userDetail, "id") == own;
        const Json& mine = userFirst ? userDetail : compDetail;
        const Json& theirs = userFirst ? compDetail : userDetail;
        gs.UpdateUserDressCode(mine);
        if (gs.userInfo) gs.userInfo->handTyp = ReadHand(mine);
        gs.UpdateOpponentDressCode(theirs);
        inning.OppHandTyp = ReadHand(theirs);
        // The statistics of the pre-match card, each player's from his own record.
        if (gs.userInfo && gs.userInfo->overView) ReadOverView(mine, *gs.userInfo->overView);
        if (gs.OppInfo->overView) ReadOverView(theirs, *gs.OppInfo->overView);
    }
    inning.isPlayingRobot = platform::ReadBool(data, "is_robot");
    inning.coins = gs.CurBetCoin;
    // The level object is read only for a robot, so a match between two people need not carry it.
    if (inning.isPlayingRobot) gs.SetRobotProbInfo(platform::ReadObject(data, "ROBOT_LEVEL"));
    isBatBowlOffered = false;
    Invoke("StartMatch", 1.f);
    isOpponentMatch = true;
}

// The common end of the live, challenge and practice paths. It is reached through Invoke, so
// closing or reopening the screen in the meantime cancels it.
void TossSelectionPool::StartMatch() {
    if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
    Global().LoadNextScene("Cricket");
}

// Only the live mode asks the server; the other modes, and a missing global state, are decided
// here.
void TossSelectionPool::OnSelectToss(std::string val) {
    const GS* gs = GS::Inst;
    if (gs && gs->gameMode == GameMode::Online) {
        OnSelectTossLive(std::move(val));
    } else {
        OnSelectTossLocal(std::move(val));
    }
}

void TossSelectionPool::OnSelectBatORBowl(std::string val) {
    const GS* gs = GS::Inst;
    if (gs && gs->gameMode == GameMode::Online) {
        OnSelectBatORBowlLive(std::move(val));
    } else {
        OnSelectBatORBowlLocal(std::move(val));
    }
}

// Names and pictures are written once, at this call, and not by Update. The opponent's data must
// therefore be complete before it.
void TossSelectionPool::OpenPlayerMatchMaking() {
    GS& gs = Global();
    headToHead_ = true;
    SetUserPic();
    SetOppPic();
    Write(UserNameTxt, gs.userInfo ? gs.userInfo->name : std::string());
    Write(OppNameTxt, gs.OppInfo ? gs.OppInfo->Name : std::string());
}

void TossSelectionPool::StartTossSelectionLocal() {
    GS& gs = Global();
    if (!gs.OppInfo) gs.OppInfo = std::make_shared<OppData>();
    gs.OppInfo->ID.clear();
    // The upper bound is left out, so the names run from "Ck-1000" to "Ck-4999".
    gs.OppInfo->Name = "Ck-" + std::to_string(platform::Random::Range(1000, 5000));
    gs.OppInfo->Url = Constant::GetRobotPicUrl();
    OpenPlayerMatchMaking();
    // The player always calls against the robot.
    isSelectedByME = false;
    MySelection.clear();
    Instruction = "Hey! it's your choice! Please select head or tails.";
    isTossOffered = true;
}

void TossSelectionPool::OnSelectTossLocal(std::string val) {
    // The second test refuses a call while an earlier coin is still in the air.
    if (!isTossOffered || localToss_.running()) return;
    // Called for its exception alone: it fails here, before a flag has changed or the coin has
    // started.
    Inning();  // a match must be set up
    isSelectedByME = true;
    MySelection = val == "head" ? "head" : "tail";
    isTossOffered = false;
    localToss_ = StartCoroutine(AfterSelectTossLocal());
}

platform::Routine TossSelectionPool::AfterSelectTossLocal() {
    // Seven tosses in ten go the player's way, whatever the call.
    const bool won = platform::Random::Range(0, 10) <= 6;
    CoinFace = won ? "Head" : "Tails";
    coinShown_ = true;
    // The coin spins, then lands on its face.
    for (int i = 0; i < 20; ++i) {
        Write(CoinFaceTxt, i % 2 == 0 ? "HEADS" : "TAILS");
        co_await platform::WaitForSeconds{0.15f};
    }
    Write(CoinFaceTxt, won ? "HEADS" : "TAILS");
    co_await platform::WaitForSeconds{1.f};
    // The coin goes after 4 s: 20 turns of 0.15 s make 3 s, and it rests for one more.
    coinShown_ = false;
    if (won) {
        Instruction = "Congratulations! you won the toss, now please select below option.";
        Invoke("OpenBatORBowlSelection", 1.f);
        co_return;
    }
    // Fetched only now, after the waits, so the reference is to the match current at this moment.
    MatchData& inning = Inning();
    // The draw is 0 or 1, so the robot's choice to bat or bowl is even.
    inning.isMyBatting = platform::Random::Range(0, 2) == 1;
    inning.isPlayingRobot = true;
    Instruction = std::string("You lose the toss,You have to ") + (inning.isMyBatting ? "bat" : "bowl") + " first";
    Invoke("StartMatch", 2.f);
}

// The practice counterpart of the live choice: with no server to confirm it, the match record is
// filled here and the start is timed directly.
void TossSelectionPool::OnSelectBatORBowlLocal(std::string val) {
    if (!isBatBowlOffered) return;
    MatchData& inning = Inning();
    isSelectedByME = true;
    isBatBowlOffered = false;
    const bool batting = val == "batting";
    MySelection = batting ? "batting" : "bowling";
    Instruction = std::string("You choose to ") + (batting ? "bat" : "bowl") + " first";
    inning.isMyBatting = batting;
    inning.isPlayingRobot = true;
    // Draws 0 or 1, the same two values that ReadHand accepts from the server.
    inning.OppHandTyp = static_cast<HandTyp>(platform::Random::Range(0, 2));
    inning.bowlingType = BowlingType::Faster;
    if (SoundManager* sound = SoundManager::Inst) sound->FadeBG(false);
    Invoke("StartMatch", 1.f);
}

void TossSelectionPool::HandleRePlay() {
    NeighbourCalls::Note("TossSelectionPool.HandleRePlay");
    GS& gs = Global();
    // Read before StartNewMatch so that the replay has the length of the match just played.
    const int overs = Inning().targetOvers;
    gs.isCanRePlay = false;
    // An empty record takes the place of the last innings, so its score is not carried into the
    // replay.
    gs.prevInningInfo = std::make_shared<MatchData>();
    gs.StartNewMatch(GameMode::Practice, overs);
    OnOpenScreen();
    // Against the same robot: no new name, the player calls again at once.
    CancelInvoke("Init");
    // Comes after OnOpenScreen, which clears headToHead_ and the toss offer; in the other order
    // the screen would open with nothing to choose.
    OpenPlayerMatchMaking();
    isSelectedByME = false;
    MySelection.clear();
    Instruction = "Hey! it's your choice! Please select head or tails.";
    isTossOffered = true;
}

// The argument means hide, so true gives scale zero. It acts at once and is not repeated by
// Update.
void TossSelectionPool::HideFooter(bool val) {
    Show(Footer, !val);
}

// The one place where the flags reach the screen. A handler that changes one of these elements or
// texts directly is overruled in the next frame; it has to change the flag or the string instead.
void TossSelectionPool::Update() {
    Show(FBFrndz, isModeOffered);
    Show(Globle, isModeOffered);
    Show(Devider, isModeOffered);
    Show(HomeBtn, isHomeShown);
    Show(waitIndicator, isWaiting);
    Write(WaitingForRespTxt, waitingText_);
    // Either flag is enough: headToHead_ belongs to the meeting of the two players,
    // isOpponentMatch to a match agreed with the server.
    Show(User, headToHead_ || isOpponentMatch);
    Show(Opponent, headToHead_ || isOpponentMatch);
    Show(VSLbl, headToHead_ || isOpponentMatch);
    Show(Heads, isTossOffered);
    Show(Tails, isTossOffered);
    Show(Batting, isBatBowlOffered);
    Show(Bowling, isBatBowlOffered);
    Show(Coin3D, coinShown_);
    Write(MsgTxt, Instruction);
}
