/*
 * Fills one finished-challenge row from its server entry and answers the row's buttons. Fill keeps
 * the opponent's id, the over count and the bet in rUserID, targetOver and _coins, and the button
 * handlers build their requests from those fields, so Fill has to run before a click. The cType of
 * the open window decides both which buttons a row shows and which "gt" a rematch carries.
 */
#include "social/ChallengeRESCell.h"

#include "core/GS.h"
#include "net/Request.h"
#include "platform/json/ParseText.h"
#include "platform/object/GameObject.h"
#include "social/ChallengeController.h"
#include "social/ChallengeMTCell.h"
#include "social/SocialUi.h"

using Halvex::Cricket::Engine::GameMode;

namespace {

struct Labels {
    const char* user;
    const char* opp;
};

// Each side's label from who the result is told for and the result's word.
Labels ResultLabels(bool own, const std::string& result) {
    if (result == "tie") return {"TIE", "TIE"};
    if (result == "expired") return {"EXPIRED", "EXPIRED"};
    if (result == "win") return own ? Labels{"WINNER", ""} : Labels{"", "WINNER"};
    if (result == "reject") return own ? Labels{"REJECT", ""} : Labels{"", "REJECT"};
    // Any other word, an empty one included, counts as a loss for the side it is told for, so the
    // other side gets WINNER.
    return own ? Labels{"", "WINNER"} : Labels{"WINNER", ""};
}

void ShowButton(const platform::Handle<platform::Button>& button, bool shown) {
    if (platform::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

}  // namespace

void ChallengeRESCell::Fill(const platform::Json& e) {
    const GS* gs = GS::Inst;
    const bool hasUser = gs && gs->userInfo;
    targetOver = SocialUi::Value(e, "type");
    _coins = SocialUi::Value(e, "betcoins", "0");
    SocialUi::SetText(Coins, ChallengeMTCell::CoinsText(_coins));
    if (IMGLoader* own = userPic.get()) own->LoadIMG(hasUser ? gs->userInfo->PicUrl : std::string());
    SocialUi::SetText(userName, hasUser ? gs->userInfo->name : std::string());
    SocialUi::SetText(UserScore, SocialUi::Value(e, "User_score", "0") + "/" + SocialUi::Value(e, "User_wick", "0"));
    SocialUi::SetText(UserOver, SocialUi::Value(e, "User_over", "0") + "/" + targetOver);
    // "resultId" names the player the result is told for. Without user info `own` is false, so a
    // "win" then lands on the opponent's label.
    const bool own = hasUser && SocialUi::Value(e, "resultId") == gs->userInfo->ID;
    const Labels labels = ResultLabels(own, SocialUi::Value(e, "result"));
    SocialUi::SetText(UserRes, labels.user);
    SocialUi::SetText(OppRes, labels.opp);
    if (IMGLoader* opp = OppPic.get()) opp->LoadIMG(SocialUi::Value(e, "rUser_pp"));
    SocialUi::SetText(OppName, SocialUi::Value(e, "rUser_un"));
    SocialUi::SetText(OppScore, SocialUi::Value(e, "rUser_score", "0") + "/" + SocialUi::Value(e, "rUser_wick", "0"));
    SocialUi::SetText(OppOver, SocialUi::Value(e, "rUser_over", "0") + "/" + targetOver);
    rUserID = SocialUi::Value(e, "rUserId");
    const bool canAdd = !SocialUi::Flag(e, "isBuddy", true);
    const ChallengeController* window = ChallengeController::Inst;
    // The turn-based branch leaves the visibility of adAsBuddyBtn and rematchBtn as the template
    // set it. With no window at all the other branch runs, so the row has no rematch button.
    if (window && window->cType == "TB") {
        SocialUi::SetInteractable(adAsBuddyBtn, canAdd);
        ShowButton(adAsBuddyBtnL, false);
    } else {
        ShowButton(adAsBuddyBtn, false);
        ShowButton(rematchBtn, false);
        ShowButton(adAsBuddyBtnL, true);
        SocialUi::SetInteractable(adAsBuddyBtnL, canAdd);
    }
}

void ChallengeRESCell::OnButton(const std::string& arg) {
    ChallengeController* window = ChallengeController::Inst;
    if (arg == "add") {
        AddAsBuddy();
    } else if (arg == "rematch") {
        RePlayTheChallenge();
    } else if (arg == "userProfile") {
        const GS* gs = GS::Inst;
        if (window && gs && gs->userInfo) window->OpenProfile(gs->userInfo->ID);
    } else if (arg == "oppProfile") {
        if (window) window->OpenProfile(rUserID);
    }
}

void ChallengeRESCell::AddAsBuddy() {
    // Which of the two buttons is on show depends on the window, so both go dead, and before the
    // request leaves, to keep a second click from repeating it.
    SocialUi::SetInteractable(adAsBuddyBtn, false);
    SocialUi::SetInteractable(adAsBuddyBtnL, false);
    SendRequest("BR", platform::Json{{"rUserId", rUserID}});
}

void ChallengeRESCell::RePlayTheChallenge() {
    ChallengeController* window = ChallengeController::Inst;
    const bool turnBased = window && window->cType == "TB";
    // Sent before the bet is checked: the opponent is asked even when the player cannot start the
    // turn now. "gt" is 3 also when no window exists.
    SendRequest(
        "REMATCH",
        platform::Json{{"rUserId", rUserID}, {"type", targetOver}, {"coins", _coins}, {"gt", turnBased ? 2 : 3}});
    GS* gs = GS::Inst;
    const std::optional<std::int64_t> bet = platform::ParseInt64(_coins);
    // A bet that does not parse stops here like one that is too high. A bet equal to the balance
    // passes: with 500 coins, 500 starts the match and 501 does not.
    if (gs == nullptr || !bet || *bet > gs->CoinsCount) return;
    SocialUi::SetInteractable(rematchBtn, false);
    if (window) window->SetAway(true);
    // An over count that does not parse is passed on as 1.
    gs->StartNewMatch(GameMode::TBChallenge, platform::ParseInt(targetOver).value_or(1));
    // The rematch is played for the row's bet.
    gs->CurBetCoin = _coins;
}
