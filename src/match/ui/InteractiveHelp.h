// The tutorial, as far as the match engine needs it so far: the net-practice ball count, the hint step, the
// spotlit control and the start of a net-practice ball. Published in InteractiveHelp::Inst. Main thread only.
#pragma once

#include <string>

#include "platform/object/Published.h"
#include "platform/routine/Routine.h"

class InteractiveHelp : public platform::Published<InteractiveHelp> {
public:
    enum class HelpState {
        Loft = 0,
        Stroke = 1,
        Hit = 2,
        Run = 3,
        ShotDirL = 4,
        ShotDirR = 5,
        Adjust = 6,
        Normal = 7,
        None = 8
    };

    int balls = 0;
    HelpState state = HelpState::None;
    std::string spotlit;  // the control spotlit by the mask, empty when none
    void ScaleINMaskObject(std::string name) { spotlit = std::move(name); }
    // One net-practice ball: counted, the automatic pitch target, the bowling input at its pitch step, and a
    // frame later a lofted shot asked for on the first ball, a ground stroke on the second.
    platform::Routine StartNetPractice();
};
