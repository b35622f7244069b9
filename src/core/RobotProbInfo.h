// The robot's skill as percentage thresholds: a uniform draw from 0 to 99 passes a test when it exceeds one.
#pragma once

namespace Halvex::Cricket::Engine {

class RobotProbInfo {
public:
    struct Batting {
        int Early = 0;
        int EGood = 0;
        int Perfect = 0;
        int LGood = 0;
        int Late = 0;
        int Loft = 0;
        int Stroke = 0;
    };
    struct Bowling {
        float NB = 0.f;
        float WD = 0.f;
        float YK = 0.f;
    };

    Batting battingProb;
    Bowling bowlingProb;
};

}  // namespace Halvex::Cricket::Engine
