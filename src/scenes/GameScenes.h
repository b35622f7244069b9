// The six scenes of the game, registered by name: "Splash", "Loading", "Login", "Menu", "Cricket", "Wait".
// "Splash" makes the objects kept for the whole run (the global state, sound, the request path) and leads to
// "Loading" after a short splash; every other change goes through GS.LoadNextScene and "Wait". The lobby,
// match and login scenes hold what exists of them so far.
#pragma once

#include <string_view>

namespace GameScenes {

inline constexpr std::string_view kSplash = "Splash";
inline constexpr std::string_view kLoading = "Loading";
inline constexpr std::string_view kLogin = "Login";
inline constexpr std::string_view kMenu = "Menu";
inline constexpr std::string_view kCricket = "Cricket";
inline constexpr std::string_view kWait = "Wait";

// Seconds from the start of the splash to its request for "Loading" (the logo routine, lobby/Splash).
inline constexpr float kSplashSeconds = 2.3f;

// Registers the builders of all six scenes (process-wide; safe to call again).
void RegisterAll();

// The builders, one per scene.
void BuildSplash();
void BuildLoading();
void BuildLogin();
void BuildMenu();
void BuildCricket();
void BuildWait();

}  // namespace GameScenes
