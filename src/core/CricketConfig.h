// The fixed match constants, made anew by the match scene's ball-in-play holder.
#pragma once

namespace Halvex::Cricket::Engine {

class CricketConfig {
public:
    float Force = 4.f;  // the ball's force is Force times the force-slider fraction
    float WideRange = 2.5f;
    float PitchMarkMinZ = -15.f;
    float PitchMarkMaxZ = 0.f;
    float BallTimer = 10.f;
    int MaxFieldOptCount = 10;  // field presets are numbered 1 to MaxFieldOptCount
};

}  // namespace Halvex::Cricket::Engine
