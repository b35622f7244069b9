// A my-turn challenge row: both players, the opponent's score and overs, the bet and the time left; "play"
// accepts ("MTS") and starts the turn when the bet is affordable, "reject" asks for confirmation and sends "CAC",
// whose answer ("CACR") removes the row unless the opponent has accepted meanwhile. ChallengeTTCell builds on it
// for the their-turn list (no "play", the days always told).
// Contract: main thread; made by its list from the row template.
#pragma once

#include <string>

#include "net/IMGLoader.h"
#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/ui/Text.h"
#include "social/ListCell.h"

class ChallengeMTCell : public ListCell {
public:
    platform::Handle<IMGLoader> userPic, OppPic;
    platform::Handle<platform::Text> userName, OppName, Score, Over, Coins, ExpireInfo;
    std::string targetOver;
    std::string tableID;
    std::string coinval;

    // The row from entry `e` (the opponent's id goes to rUserID).
    void Fill(const platform::Json& e, int index);
    void OnConformed(const std::string& typ) override;

    // "q.r/overs" for `balls` balls of an innings of `overs` overs.
    static std::string OversText(int balls, const std::string& overs);
    // "<size=65>1,000</size> Coins".
    static std::string CoinsText(const std::string& bet);

protected:
    // "play", "reject", "userProfile", "oppProfile".
    void OnButton(const std::string& arg) override;
    // "CACR": the whole message.
    void OnAnswer(const platform::Json& message) override;
    virtual std::string ExpiryText(const std::string& days) const;
    virtual bool CanPlay() const { return true; }
};
