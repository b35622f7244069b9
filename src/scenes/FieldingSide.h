// The fielding side's models in the "Cricket" scene: each fielder, the bowler and the wicket-keeper get their
// animator, the balls they show in their hands, their blob shadow, the parts their kit is put on and the
// components that drive them.
// Contract: main thread; called by the match scene's builder on objects it has made (names, tags, layers and
// zones are the builder's). Register is process-wide and safe to call again.
#pragma once

namespace platform {
class GameObject;
}

namespace FieldingSide {

// Method names and the cheer-ball template.
void Register();
// A fielder's object: animator, hand bones with their balls, shadow, Fielder and its event relay.
void DressFielder(platform::GameObject& fielder);
// The bowler's object (which already carries Bowler and its camera "BOWLER").
void DressBowler(platform::GameObject& bowler);
// The keeper's object (which already carries WicketKeeper and its camera "KEEPER").
void DressKeeper(platform::GameObject& keeper);

}  // namespace FieldingSide
