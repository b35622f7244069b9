/*
 * Gives the social screens helpers that tolerate absent objects: each UI helper resolves its
 * handle or instance first and does nothing, or returns an empty or false result, when there is
 * none. Going back runs through the header when it exists and otherwise straight to BringBack,
 * which picks the screen from the global PrevScreen. Value and Flag turn message fields into text
 * and booleans with a fallback.
 */
#include "social/SocialUi.h"

#include <algorithm>
#include <cctype>

#include "core/GS.h"
#include "core/SoundManager.h"
#include "lobby/UIHeader.h"
#include "net/Loading.h"
#include "platform/json/Fields.h"
#include "platform/ui/RectTransform.h"
#include "social/ChallengeController.h"
#include "social/Leaderboard.h"
#include "social/PlayerCustomization.h"
#include "social/ProfileScreen.h"

using Halvex::Cricket::Engine::UIScreen;

void SocialUi::Click() {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
}

void SocialUi::Busy(bool show) {
    if (Loading* busy = Loading::Inst) show ? busy->ShowLodingIndicator() : busy->HideLodingIndicator();
}

void SocialUi::SetText(const platform::Handle<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.get()) t->SetText(text);
}

std::string SocialUi::TextOf(const platform::Handle<platform::Text>& label) {
    // An absent label and a label with no text give the same result, so callers can't tell them
    // apart here.
    return label.get() ? label->text() : std::string();
}

void SocialUi::Show(const platform::Handle<platform::GameObject>& piece, bool shown) {
    if (platform::GameObject* object = piece.get()) object->SetActive(shown);
}

void SocialUi::SetInteractable(const platform::Handle<platform::Button>& button, bool on) {
    if (platform::Button* b = button.get()) b->interactable = on;
}

bool SocialUi::IsInteractable(const platform::Handle<platform::Button>& button) {
    return button.get() && button->interactable;
}

void SocialUi::Park(platform::GameObject& screen, bool away, float depth) {
    auto* rect = screen.GetComponent<platform::RectTransform>();
    if (rect == nullptr) return;
    // The whole position is read first because the setter takes all three axes and only z may
    // change.
    glm::vec3 position = rect->anchoredPosition3D();
    position.z = away ? depth : 0.f;
    rect->SetAnchoredPosition3D(position);
}

void SocialUi::LoadPreviousScreen() {
    if (UIHeader::Inst != nullptr) {
        UIHeader::Inst->LoadPreviousScreen();  // which brings the social screens back too
    } else {
        BringBack();
    }
}

void SocialUi::BringBack() {
    GS* gs = GS::Inst;
    if (gs == nullptr) return;
    switch (gs->PrevScreen) {
        case UIScreen::Profile:
            if (ProfileScreen* profile = ProfileScreen::Inst) profile->SetAway(false);
            break;
        case UIScreen::PlayerCust:
            if (PlayerCustomization* editor = PlayerCustomization::Inst) editor->SetAway(false);
            break;
        case UIScreen::Challenge:
            // PrevScreen moves on to the dashboard before the window returns, so the next way back
            // doesn't lead to this same window. The profile and editor cases leave PrevScreen as
            // it is.
            gs->PrevScreen = UIScreen::Dashboard;
            if (ChallengeController* window = ChallengeController::Inst) window->SetAway(false);
            break;
        case UIScreen::Leaderboard:
            gs->PrevScreen = UIScreen::Dashboard;
            if (Leaderboard* window = Leaderboard::Inst) window->SetAway(false);
            break;
        default:
            break;
    }
}

std::string SocialUi::Value(const platform::Json& holder, std::string_view key, const std::string& fallback) {
    if (!platform::Has(holder, key)) return fallback;
    return GS::GetTrimmed(platform::ReadValue(holder, key));
}

bool SocialUi::Flag(const platform::Json& holder, std::string_view key, bool fallback) {
    // A missing key gives empty text, which matches neither word and so ends at `fallback`; "TRUE"
    // becomes "true", while 1 also falls back.
    std::string text = Value(holder, key);
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // of non-ASCII text can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    return fallback;
}
