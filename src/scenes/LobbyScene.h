// The lobby scene "Menu": the lobby canvas with the header bar, the dashboard (mode cards, free-coin box, hand
// switch, kit, quests, share, rate and feedback buttons, badges, version and maintenance notice), the exit box,
// the yes/no confirmation, the empty-list overlay and the lobby's templates (message box, pop-ups, flying coin);
// the matchmaking screen, the play-request card and the house advert. The other scenes in which a friend's play
// request can arrive get its cards from BuildPlayRequestCards.
#pragma once

#include <string>

namespace LobbyScene {

void RegisterMethods();
void Build();
void BuildPlayRequestCards();
// A message box template (title, message, and an OK button or none: then it goes by itself after 3 s), made under
// `name`; the match's HUD has its own.
void RegisterMessageBox(const std::string& name, const std::string& title, const std::string& message, bool withOk);

}  // namespace LobbyScene
