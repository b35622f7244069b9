// A row of the friends window's blocked list: the columns without status; "0" unblocks at once ("UB", no
// question) and the row goes when "UBR" names its player; "Profile" opens the player's profile.
// Contract: main thread.
#pragma once

#include <string>

#include "social/BuddyCell.h"

class BlockedBuddiesCell : public BuddyCell {
public:
    void OnUnblock() { SendAndWait("UB", "UBR"); }

protected:
    const char* BetScreenName() const override { return ""; }
    void OnButton(const std::string& BtnID) override {
        if (BtnID == "0") OnUnblock();
        if (BtnID == "Profile") BuddyCell::OnButton(BtnID);
    }
};
