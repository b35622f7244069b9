// A finished challenge: both sides' scores, overs and result labels and the bet; "add" sends a buddy request
// ("BR") and "rematch" asks the same opponent again ("REMATCH") at the row's bet, starting the turn when it is
// affordable.
// Contract: main thread; made by the results list from its row template.
#pragma once

#include <string>

#include "net/IMGLoader.h"
#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "social/ListCell.h"

class ChallengeRESCell : public ListCell {
public:
    platform::Handle<IMGLoader> userPic, OppPic;
    platform::Handle<platform::Text> userName, OppName, UserScore, OppScore, UserOver, OppOver, Coins, UserRes, OppRes;
    platform::Handle<platform::Button> adAsBuddyBtn, adAsBuddyBtnL, rematchBtn;
    std::string targetOver;
    std::string _coins;

    // The row from entry `e` (the opponent's id goes to rUserID).
    void Fill(const platform::Json& e);
    void AddAsBuddy();
    void RePlayTheChallenge();

protected:
    // "add", "rematch", "userProfile", "oppProfile".
    void OnButton(const std::string& arg) override;
};
