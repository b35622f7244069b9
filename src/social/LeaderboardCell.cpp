/*
 * Fills one ranking row and routes its two buttons to the Leaderboard window. Fill depends on
 * rUserID being set already, both to recognise the player's own row and for later presses.
 */
#include "social/LeaderboardCell.h"

#include "core/GS.h"
#include "platform/json/Fields.h"
#include "platform/object/GameObject.h"
#include "social/Leaderboard.h"
#include "social/SocialUi.h"

using Halvex::Cricket::Engine::UIScreen;

void LeaderboardCell::Fill(const platform::Json& entry, const std::string& valueKey, platform::Color own) {
    if (IMGLoader* picture = loader.get()) picture->LoadIMG(SocialUi::Value(entry, "pp"));
    // A missing or malformed "result" becomes an empty object, so the value reads "0".
    const platform::Json result =
        platform::Has(entry, "result") && entry["result"].is_object() ? entry["result"] : platform::Json::object();
    SocialUi::SetText(ValueTxt, SocialUi::Value(result, valueKey, "0"));
    const bool message = platform::Has(entry, "Message") && SocialUi::Flag(entry, "Message");
    if (platform::Button* button = MsgBtn.get()) button->gameObject()->SetActive(message);
    const GS* gs = GS::Inst;
    if (gs && gs->userInfo && rUserID == gs->userInfo->ID) {
        // Replaces the name the list has set, so Fill must run after it.
        SocialUi::SetText(Name, "You");
        for (const auto* label : {&Name, &RowID, &ValueTxt}) {
            if (platform::Text* t = label->get()) t->color = own;
        }
    }
}

void LeaderboardCell::OnButton(const std::string& BtnID) {
    Leaderboard* window = Leaderboard::Inst;
    // Without an open leaderboard window a press does nothing.
    if (window == nullptr) return;
    if (BtnID == "0") {
        if (GS* gs = GS::Inst) gs->PrevScreen = UIScreen::Leaderboard;
        window->OnMessageBtnClick(rUserID);
    } else if (BtnID == "Profile") {
        window->OpenProfile(rUserID);
    }
}
