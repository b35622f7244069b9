// Scenes that hold every screen and manager the dispatcher can reach, so that a test sees exactly what the scene
// guards let through (and, with one removed, what an absent screen does). The lobby's and social screens are in
// every scene; the match's are those of the real match scene, in "Cricket".
#pragma once

#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace link_test {

inline const std::vector<std::string> kSceneNames = {"Splash", "Loading", "Login", "Menu", "Cricket", "Wait"};

// Every lobby and social screen; with `withRoot` also the objects kept for the whole run (GS, the count-downs,
// the dispatcher and the login).
void BuildAllScreens(bool withRoot);

// Registers the six scenes of kSceneNames: each with every lobby and social screen, "Splash" with the root too,
// and "Cricket" the game's own match scene on top.
void AddRigScenes(testing_support::TestWorld& world);

}  // namespace link_test
