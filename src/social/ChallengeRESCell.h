// A finished challenge: both sides' scores, overs and result labels and the bet; "add" sends a buddy request
// ("BR") and "rematch" asks the same opponent again ("REMATCH") at the row's bet, starting the turn when it is
// affordable.
// Contract: main thread; made by the results list from its row template.
#pragma once

#include <string>

#include "net/IMGLoader.h"
#include "platform/json/Json.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class ChallengeRESCell : public platform::Behaviour {
public:
    platform::Handle<IMGLoader> userPic, OppPic;
    platform::Handle<platform::Text> userName, OppName, UserScore, OppScore, UserOver, OppOver, Coins, UserRes, OppRes;
    platform::Handle<platform::Button> adAsBuddyBtn, adAsBuddyBtnL, rematchBtn;
    std::string targetOver;
    std::string rUserId;
    std::string _coins;

    static void RegisterMethods();

    void Fill(const platform::Json& e);
    void Start() override;
    void OnScale(float val);
    void OnBtnClick(const std::string& arg);
    void AddAsBuddy();
    void RePlayTheChallenge();
};
