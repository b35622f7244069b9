// What the link and the start-up put into the game's scenes, on top of the scene builders of GameScenes:
// - "Splash": the overlay kept for the whole run (busy indicator and connection banner);
// - "Loading": the start-up objects kept for the whole run (HalvexConfig, LoginProcess, SocketEventReceiver,
//   NetworkCheck, the maintenance count-downs) and the update pop-up;
// - "Login": the login screen, the maintenance panel and the another-login panel.
// Also registers the methods these components are called by name with. Call after GameScenes::RegisterAll
// (process-wide; safe to call again).
#pragma once

class HalvexConfig;

namespace NetScenes {

void RegisterAll();

// The additions alone, for tests that build their own scenes.
void AddOverlay();
// Returns the start-up configuration (made now, or the one kept from an earlier "Loading").
HalvexConfig* AddStartUp();
// The pop-up's buttons call `config`.
void AddVersionUpdate(HalvexConfig* config);
void AddLoginScreen();
void RegisterMethods();

}  // namespace NetScenes
