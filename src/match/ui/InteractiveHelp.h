// The tutorial, as far as the match engine needs it so far: the net-practice ball count, the hint step and
// the spotlit control. Published in InteractiveHelp::Inst. Main thread only.
#pragma once

#include <string>

#include "platform/object/Published.h"

class InteractiveHelp : public platform::Published<InteractiveHelp> {
public:
    enum class HelpState { Loft = 0, Stroke = 1, Hit = 2, Run = 3, ShotDirL = 4, ShotDirR = 5, Adjust = 6, Normal = 7, None = 8 };

    int balls = 0;
    HelpState state = HelpState::None;
    std::string spotlit;  // the control spotlit by the mask, empty when none
    void ScaleINMaskObject(std::string name) { spotlit = std::move(name); }
};
