/*
 * Shows one challenge as a row and handles its buttons. Fill copies the entry's texts into the row
 * and keeps the table id, the opponent's id and the bet for later presses. Rejecting runs from
 * Confirm through OnConformed, which sends the request, to OnAnswer, which removes the row or
 * keeps it. Requests and profiles go through ChallengeController; the derived row changes the
 * behaviour through CanPlay and ExpiryText.
 */
#include "social/ChallengeMTCell.h"

#include "core/GS.h"
#include "lobby/MainDashBoard.h"
#include "platform/json/Fields.h"
#include "platform/json/ParseText.h"
#include "platform/object/GameObject.h"
#include "social/ChallengeController.h"
#include "social/SocialUi.h"

using Halvex::Cricket::Engine::GameMode;

// Six balls make an over: 16 balls of "3" overs give 16 / 6 = 2 and 16 % 6 = 4, so "2.4/3".
// Negative counts read as "0.0".
std::string ChallengeMTCell::OversText(int balls, const std::string& overs) {
    if (balls < 0) balls = 0;
    return std::to_string(balls / 6) + "." + std::to_string(balls % 6) + "/" + overs;
}

// A bet that is not a number is shown as 0 coins.
std::string ChallengeMTCell::CoinsText(const std::string& bet) {
    return "<size=65>" + GS::FormateCoins(platform::ParseInt64(bet).value_or(0)) + "</size> Coins";
}

// Compares the text, so only exactly "0" gives the expiry warning.
std::string ChallengeMTCell::ExpiryText(const std::string& days) const {
    return days == "0" ? std::string("will expire soon") : days + " days remaining";
}

void ChallengeMTCell::Fill(const platform::Json& e, int index) {
    const GS* gs = GS::Inst;
    targetOver = SocialUi::Value(e, "type");
    if (IMGLoader* own = userPic.get()) own->LoadIMG(gs && gs->userInfo ? gs->userInfo->PicUrl : std::string());
    if (IMGLoader* opp = OppPic.get()) opp->LoadIMG(SocialUi::Value(e, "pp"));
    SocialUi::SetText(userName, gs && gs->userInfo ? gs->userInfo->name : std::string());
    SocialUi::SetText(OppName, SocialUi::Value(e, "un"));
    SocialUi::SetText(Score, SocialUi::Value(e, "score", "0") + "/" + SocialUi::Value(e, "wicket", "0"));
    SocialUi::SetText(Over, OversText(platform::ParseInt(SocialUi::Value(e, "balls", "0")).value_or(0), targetOver));
    SocialUi::SetText(ExpireInfo, ExpiryText(SocialUi::Value(e, "days", "0")));
    tableID = SocialUi::Value(e, "tableId");
    rUserID = SocialUi::Value(e, "rUserId");
    const std::string bet = SocialUi::Value(e, "betcoins", "0");
    // Only "play" reads coinval, so a row that cannot play leaves it empty; the bet is still
    // shown.
    if (CanPlay()) coinval = bet;
    SocialUi::SetText(Coins, CoinsText(bet));
    CellID = index;
}

void ChallengeMTCell::OnButton(const std::string& arg) {
    ChallengeController* window = ChallengeController::Inst;
    if (arg == "play" && CanPlay()) {
        if (window) window->OnAcceptChallenge(tableID);
        GS* gs = GS::Inst;
        const std::optional<std::int64_t> bet = platform::ParseInt64(coinval);
        // The same rule as the bet screen: a bet may take the whole balance.
        if (gs && bet && *bet <= gs->CoinsCount) {
            // Overs that do not parse count as one.
            gs->StartNewMatch(GameMode::TBChallenge, platform::ParseInt(targetOver).value_or(1));
            gs->CurBetCoin = coinval;
            if (window) window->SetAway(true);
        }
    } else if (arg == "reject") {
        Confirm("reject", "REJECT", "this challenge");
    } else if (arg == "userProfile") {
        const GS* gs = GS::Inst;
        if (window && gs && gs->userInfo) window->OpenProfile(gs->userInfo->ID);
    } else if (arg == "oppProfile") {
        if (window) window->OpenProfile(rUserID);
    }
}

void ChallengeMTCell::OnConformed(const std::string& /*typ*/) {
    // Waiting starts before the request goes out, so the answer cannot arrive unnoticed.
    WaitForAnswer("CACR");
    SocialUi::Busy(true);
    if (ChallengeController* window = ChallengeController::Inst) window->OnRejectChallenge(tableID);
}

void ChallengeMTCell::OnAnswer(const platform::Json& message) {
    // Comes before the early returns below, so the indicator raised in OnConformed is hidden on
    // every path.
    SocialUi::Busy(false);
    // An empty object stands in for missing data, so the lookups below need no checks of their
    // own.
    const platform::Json data =
        platform::Has(message, "data") && message["data"].is_object() ? message["data"] : platform::Json::object();
    // Another row's answer (the server names the table) is not this row's to act on.
    const std::string table = SocialUi::Value(data, "tableId");
    // An answer that names no table is taken as meant for this row.
    if (!table.empty() && table != tableID) return;
    // The opponent's turn has begun, so the row stays and the dashboard tells the player, naming
    // the opponent.
    if (SocialUi::Value(data, "oppturn") == "true") {
        if (MainDashBoard* dashboard = MainDashBoard::Inst) dashboard->ShowTBRejectAlert(SocialUi::TextOf(OppName));
        return;
    }
    RemoveSelf();
}
