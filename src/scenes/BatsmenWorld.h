// The batting side and the umpires of the "Cricket" scene: the striker's model parts (bat, gloves, shoes, kit,
// shadow, winning camera, animator), the non-striker, the umpire and the square-leg umpire, and the stored
// templates of the walk-off, the walk-in and the two opening walk scenes.
// Animators play the controllers of assets/animators/ (striker_right, striker_left, non_striker, umpire,
// square_leg_umpire, batsman_walk_off, batsman_walk_on, batsmen_entry, fielders_entry); where a file is
// missing or bad the least controller with every parameter, state and event the players rely on serves
// instead (logged once), so a match always plays through.
// Contract: main thread; Register is safe to call again.
#pragma once

#include <memory>

#include "platform/anim/AnimatorController.h"

namespace platform {
class GameObject;
}
class BatsMan;

namespace BatsmenWorld {

// The controllers the players need, built in: a striker with strokes "0".."69" (the stroke-contact behaviour at
// 0.35 of a 1.6 s stroke) and dismissal clips ending in OnOutAction; umpire signals of 1.8 s ending in
// OnFinishAction; walk clips of 3 s ending in OnCompleteAction.
enum class Controller { Striker, NonStriker, Umpire, LegUmpire, WalkOff, WalkOn, OpeningPair, FieldersWalkOut };
std::shared_ptr<const platform::AnimatorController> LeastController(Controller kind);

// Method names and stored templates.
void Register();
// The striker's model parts on his template's root.
void DressStriker(platform::GameObject& root, BatsMan& striker, bool leftHanded);
// The non-striker, the umpire and the square-leg umpire, into the current scene.
void BuildNonStriker();
void BuildUmpires();

}  // namespace BatsmenWorld
