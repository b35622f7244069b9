// A row of the friends window's buddies list (see BuddyCell): its bet screen is "GLB".
// Contract: main thread.
#pragma once

#include "social/BuddyCell.h"

class GlobBuddiesCell : public BuddyCell {
protected:
    const char* BetScreenName() const override { return "GLB"; }
};
