// The lobby scene "Menu": the lobby canvas with the header bar, the dashboard (mode cards, free-coin box, hand
// switch, kit, quests, share, rate and feedback buttons, badges, version and maintenance notice), the exit box,
// the yes/no confirmation, the empty-list overlay and the lobby's templates (message box, pop-ups, flying coin).
#pragma once

namespace LobbyScene {

void RegisterMethods();
void Build();

}  // namespace LobbyScene
