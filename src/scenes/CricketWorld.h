// The world of the "Cricket" scene: the ground, the stands and the boundary, both sets of stumps, the LBW
// zone, the sector colliders of the shot direction, the batting end's trigger rig, the ball and its ground
// follower with the fielder scanners, the pitch mark and the targets, the players as far as they exist, the
// cameras named after their camera tags, and the match's controls and presentation components.
// Geometry: world metres, origin at the centre of the ground, y up, the striker's end at negative z (the
// striker near z -20, the batting stumps at z -21, the bowling stumps at z 21), the rope 110 m from the
// centre. Layers: 9 fielders, 11 the striker's pads and body, 14 the striker's reach, 8 the shot-direction
// sectors (which touch nothing but their scanner).
#pragma once

namespace CricketWorld {

inline constexpr int kFielderLayer = 9;
inline constexpr int kPadLayer = 11;
inline constexpr int kRangeLayer = 14;
inline constexpr int kSectorLayer = 8;
inline constexpr float kRopeRadius = 110.f;
inline constexpr float kBallRadius = 0.08f;

// Method names and templates of the match (process-wide; safe to call again).
void Register();
// Builds the scene's objects into the current scene.
void Build();

}  // namespace CricketWorld
