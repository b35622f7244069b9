// Small shared steps of the social screens: the click sound, the busy indicator, text and visibility of UI
// pieces held by handle (nothing when the piece is absent), the way back to the screen that opened a social
// screen, and the value texts of the server's messages.
// Contract: main thread.
#pragma once

#include <string>
#include <string_view>

#include "platform/json/Json.h"
#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class SocialUi {
public:
    static void Click();
    static void Busy(bool show);
    static void SetText(const platform::Handle<platform::Text>& label, const std::string& text);
    static std::string TextOf(const platform::Handle<platform::Text>& label);
    static void Show(const platform::Handle<platform::GameObject>& piece, bool shown);
    static void SetInteractable(const platform::Handle<platform::Button>& button, bool on);
    static bool IsInteractable(const platform::Handle<platform::Button>& button);
    // Parks a screen behind the others (anchored depth `depth`) or brings it back (depth 0); x and y stay.
    static void Park(platform::GameObject& screen, bool away, float depth);
    // The header's way back to the screen named by GS.PrevScreen.
    static void LoadPreviousScreen();
    // The social part of that way back: the profile, the kit editor, the challenges window and the leaderboard
    // come back to the front when they are the screen to return to (the header's way back calls it).
    static void BringBack();
    // The text of holder[key] without its surrounding quotes, or `fallback` when the key is missing.
    static std::string Value(const platform::Json& holder, std::string_view key, const std::string& fallback = {});
    // "true"/"false" in any letter case; `fallback` for anything else or a missing key.
    static bool Flag(const platform::Json& holder, std::string_view key, bool fallback = false);
};
