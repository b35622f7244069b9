// One ranked player of a leaderboard: picture, rank, name ("You" on the player's own row, in the window's own
// colour), the ranked value, and the message and profile buttons.
// Contract: main thread; made by a leaderboard list from its row template.
#pragma once

#include <string>

#include "net/IMGLoader.h"
#include "platform/graphics/Color.h"
#include "platform/json/Json.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class LeaderboardCell : public platform::Behaviour {
public:
    platform::Handle<IMGLoader> loader;
    platform::Handle<platform::Text> ValueTxt;
    platform::Handle<platform::Text> Name;
    platform::Handle<platform::Text> RowID;
    platform::Handle<platform::Button> MsgBtn;
    std::string rUserID;
    int CellID = 0;

    static void RegisterMethods();

    // The row's values from one entry of "data", ranked `cellId` + 1; `valueKey` names the value in "result".
    void Fill(const platform::Json& entry, const std::string& valueKey, int cellId, platform::Color own);
    void Start() override;
    void OnScale(float val);
    // "0": message, "Profile": the player's profile; anything else does nothing.
    void BtnAction(const std::string& BtnID);
};
