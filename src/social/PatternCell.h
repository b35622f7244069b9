// One numbered pattern of the kit editor's grid: the number shows small beside the price while the pattern is
// for sale and large once it is owned. Its Index is the pattern number, counted from 1.
// Contract: main thread; made from the editor's pattern template under the editor's grid.
#pragma once

#include <string>

#include "social/ColorCell.h"

class PatternCell : public ColorCell {
public:
    platform::Handle<platform::Text> idSmall;
    platform::Handle<platform::Text> id;

    void OnSuccess(const std::string& itemId) override;
    void MarkOwned() override;
};
