// The social screens' templates in the lobby: the kit editor and its two cells, the profile, the quests, the
// leaderboards and the two challenge windows, with their rows; and the methods their buttons call by name.
// Contract: main thread, once at start-up (GameScenes::RegisterAll); safe to call again.
#pragma once

namespace SocialScreens {

void Register();

}  // namespace SocialScreens
