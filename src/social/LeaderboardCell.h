// One ranked player of a leaderboard: picture, rank, name ("You" on the player's own row, in the window's own
// colour), the ranked value, and the message and profile buttons.
// Contract: main thread; made by a leaderboard list from its row template.
#pragma once

#include <string>

#include "net/IMGLoader.h"
#include "platform/graphics/Color.h"
#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "social/ListCell.h"

class LeaderboardCell : public ListCell {
public:
    platform::Handle<IMGLoader> loader;
    platform::Handle<platform::Text> ValueTxt;
    platform::Handle<platform::Button> MsgBtn;

    // The row's values from one entry of "data" (after the list set its player, name and rank); `valueKey` names
    // the value in "result".
    void Fill(const platform::Json& entry, const std::string& valueKey, platform::Color own);

protected:
    // "0": message, "Profile": the player's profile; anything else does nothing.
    void OnButton(const std::string& BtnID) override;
};
