// A their-turn challenge row: as a my-turn row without "play"; the days left are always told.
// Contract: main thread; made by the their-turn list from its row template.
#pragma once

#include "social/ChallengeMTCell.h"

class ChallengeTTCell : public ChallengeMTCell {
protected:
    std::string ExpiryText(const std::string& days) const override { return days + " days remaining"; }
    bool CanPlay() const override { return false; }
};
