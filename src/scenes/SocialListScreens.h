// The templates of the lobby's friend and message screens: the friends window ("BuddiesPrebf"), the inbox
// ("InboxPrebf"), the notifications ("NotificPrebf"), the chat ("ChatScreenPrebf"), the support chat
// ("AdminChatPrebf"), and their rows and bubbles; with the methods their buttons call.
// Contract: main thread; RegisterMethods and RegisterTemplates once at start-up (safe to call again).
#pragma once

namespace SocialListScreens {

void RegisterMethods();
void RegisterTemplates();

}  // namespace SocialListScreens
