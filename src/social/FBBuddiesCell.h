// A row of the friends window's social-network friends list (see BuddyCell): its bet screen is "FBB".
// Contract: main thread.
#pragma once

#include "social/BuddyCell.h"

class FBBuddiesCell : public BuddyCell {
protected:
    const char* BetScreenName() const override { return "FBB"; }
};
