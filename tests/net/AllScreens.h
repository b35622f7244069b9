// Scenes that hold every screen and manager the dispatcher can reach, so that a test sees exactly what the scene
// guards let through (and, with one removed, what an absent screen does).
#pragma once

#include <string>
#include <vector>

namespace link_test {

inline const std::vector<std::string> kSceneNames = {"Splash", "Loading", "Login", "Menu", "Cricket", "Wait"};

// Every reachable screen; with `withRoot` also the objects kept for the whole run (GS, the count-downs, the
// dispatcher and the login).
void BuildAllScreens(bool withRoot);

}  // namespace link_test
