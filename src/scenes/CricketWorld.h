// The world of the "Cricket" scene: the ground, the stands and the boundary, both sets of stumps, the LBW
// zone, the sector colliders of the shot direction, the batting end's trigger rig, the ball and its ground
// follower with the fielder scanners, the pitch mark and the targets, the players as far as they exist, the
// cameras named after their camera tags, and the match's controls and presentation components.
// Geometry: world metres, origin at the centre of the ground, y up, the striker's end at negative z (the
// striker near z -20, the batting stumps at z -21, the bowling stumps at z 21), the rope 130 m from the
// centre and the stands beyond it. Layers: 0 the ball, the stumps and the LBW zone; 2 the ball's ground
// follower and its scanners; 3 the batting end's trigger rig; 4 the shot-direction scanner and 8 its sectors;
// 9 the fielders; 10 the ground; 11 the striker's pads and body; 12 the boundary rings; 13 the stands; 14 the
// striker's reach. Each layer meets only the layers it has to, so the big rings and volumes never test each
// other.
#pragma once

#include <string>

#include "platform/graphics/Color.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/math/Math.h"
#include "platform/object/GameObject.h"

namespace CricketWorld {

inline constexpr int kFielderLayer = 9;
inline constexpr int kPadLayer = 11;
inline constexpr int kRangeLayer = 14;
inline constexpr int kSectorLayer = 8;
inline constexpr int kPointerLayer = 2;
inline constexpr int kRigLayer = 3;
inline constexpr int kRegionScanLayer = 4;
inline constexpr int kGroundLayer = 10;
inline constexpr int kBoundaryLayer = 12;
inline constexpr int kStandsLayer = 13;
// The rope: far enough out that a perfectly timed lofted shot (aimed 120 to 135 m out) often comes down inside
// it, where a deep fielder may run under it. The deep fielders stand inside 106 m, the distance beyond which
// a ball they gather counts four.
inline constexpr float kRopeRadius = 130.f;
// The front of the stands, where a ball arriving on the full is lost.
inline constexpr float kStandsRadius = kRopeRadius + 21.f;
inline constexpr float kBallRadius = 0.08f;

// An object named `name` under `parent` at `localPosition`, and a coloured primitive drawn on an object.
platform::GameObject* Make(const std::string& name, platform::Transform* parent, platform::Vector3 localPosition);
platform::MeshRenderer* Paint(platform::GameObject& object, platform::PrimitiveKind kind, platform::Color color);

// Method names and templates of the match (process-wide; safe to call again).
void Register();
// Builds the scene's objects into the current scene.
void Build();

}  // namespace CricketWorld
