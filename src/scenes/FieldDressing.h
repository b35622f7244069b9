// What makes the "Cricket" scene's world read as a cricket ground, over the objects the game plays with:
// mowing stripes on the outfield, the creases on the pitch, the bails, the inner circle, the boundary rope
// as a ring on the grass with advertising boards behind it, sight screens, tiered stands with a roof,
// floodlights and a day sky; the ball's shadow and a brighter trail; a pitch marker lying on the pitch.
// Nothing here has a collider or a game component, and no object the game looks up by name is renamed:
// only the solid stand-ins for the rope and the stands are no longer drawn.
// Contract: main thread; call once, after the world, its cameras and the match canvas are built.
#pragma once

namespace FieldDressing {

void Dress();

}  // namespace FieldDressing
