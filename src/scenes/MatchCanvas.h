// The match's controls and presentation as the "Cricket" scene holds them: the HUD canvas with the bowler's and
// the batsman's touch areas and their buttons, the scoreboard texts and the innings card; the fade tint; the
// ground mini-map with its own camera; and the components of the tagged cameras, the run camera and the
// director's ground-camera moves.
// Names are the ones the controls and the tests look for ("BowlingArea", "btnSetPitch", "HitBtn", ...).
// Contract: main thread, called by the scene builder after the world (cameras, fielders, scoreboard object and
// camera director) exists. The touch area of the side the local player does not play lets touches through.
#pragma once

#include <vector>

#include "platform/object/Handle.h"
#include "platform/object/Transform.h"

namespace MatchCanvas {

inline constexpr float kMapDepth = -200.f;  // the mini-map's copy of the ground lies this far below it

// Method names of the match's controls and presentation (process-wide; safe to call again).
void Register();
// Builds them into the current scene; `fielders` are the nine fielders the field presets place.
void Build(std::vector<platform::Handle<platform::Transform>> fielders);

}  // namespace MatchCanvas
