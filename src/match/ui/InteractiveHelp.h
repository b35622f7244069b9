// The tutorial, as far as the match controls use it so far: the hint asked for at each control step, the hint
// panel sliding in and out, the net-practice ball count, the lesson step and the spotlit control.
// Published in InteractiveHelp::Inst. Main thread only.
#pragma once

#include <string>

#include "core/Enumerations.h"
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
    Halvex::Cricket::Engine::HelpType hint = Halvex::Cricket::Engine::HelpType::None;  // the hint asked for
    bool isPanelIn = false;  // the hint panel is on screen

    void ScaleINMaskObject(std::string name) { spotlit = std::move(name); }
    void SetHelp(Halvex::Cricket::Engine::HelpType type) { hint = type; }
    void Move(bool isIn) { isPanelIn = isIn; }
    // One net-practice ball: counted, the automatic pitch target, the bowling input at its pitch step, and a
    // frame later a lofted shot asked for on the first ball, a ground stroke on the second.
    platform::Routine StartNetPractice();
};
