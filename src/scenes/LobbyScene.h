// The lobby scene "Menu": the lobby canvas with the header bar, the dashboard (mode cards, free-coin box, hand
// switch, kit, quests, share, rate and feedback buttons, badges, version and maintenance notice), the exit box,
// the yes/no confirmation, the empty-list overlay and the lobby's templates (message box, pop-ups, flying coin);
// the matchmaking screen, the play-request card and the house advert. The other scenes in which a friend's play
// request can arrive get its cards from BuildPlayRequestCards.
#pragma once

namespace LobbyScene {

void RegisterMethods();
void Build();
void BuildPlayRequestCards();

}  // namespace LobbyScene
