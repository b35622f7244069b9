// A my-turn challenge row: both players, the opponent's score and overs, the bet and the time left; "play"
// accepts ("MTS") and starts the turn when the bet is affordable, "reject" asks for confirmation and sends "CAC",
// whose answer ("CACR") removes the row unless the opponent has accepted meanwhile. ChallengeTTCell builds on it
// for the their-turn list (no "play", the days always told).
// Contract: main thread; made by its list from the row template.
#pragma once

#include <string>

#include "core/IActionResponse.h"
#include "lobby/IAlertAction.h"
#include "net/IMGLoader.h"
#include "platform/json/Json.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/ui/Text.h"

class ChallengeList;

class ChallengeMTCell : public platform::Behaviour, public IAlertAction, public IActionResponse {
public:
    platform::Handle<IMGLoader> userPic, OppPic;
    platform::Handle<platform::Text> userName, OppName, Score, Over, Coins, ExpireInfo;
    int CellID = 0;
    std::string targetOver;
    std::string tableID;
    std::string rUserId;
    std::string coinval;

    static void RegisterMethods();

    void Fill(const platform::Json& e, int index);
    void Start() override;
    void OnScale(float val);
    void OnBtnClick(const std::string& arg);
    void OnConformed(const std::string& typ) override;
    // "CACR": the whole message.
    void OnActionResponse(const platform::Json& message) override;

    // "q.r/overs" for `balls` balls of an innings of `overs` overs.
    static std::string OversText(int balls, const std::string& overs);
    // "<size=65>1,000</size> Coins".
    static std::string CoinsText(const std::string& bet);

protected:
    virtual std::string ExpiryText(const std::string& days) const;
    virtual ChallengeList* List() const;
    virtual bool CanPlay() const { return true; }
};
