#include "social/LeaderboardCell.h"

#include "core/GS.h"
#include "platform/json/Fields.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/tween/Tween.h"
#include "social/Leaderboard.h"
#include "social/SocialUi.h"

using Halvex::Cricket::Engine::UIScreen;

void LeaderboardCell::RegisterMethods() {
    platform::Methods::Register<LeaderboardCell>("BtnAction", &LeaderboardCell::BtnAction);
}

void LeaderboardCell::Fill(const platform::Json& entry, const std::string& valueKey, int cellId, platform::Color own) {
    rUserID = SocialUi::Value(entry, "_id");
    if (IMGLoader* picture = loader.get()) picture->LoadIMG(SocialUi::Value(entry, "pp"));
    const platform::Json result =
        platform::Has(entry, "result") && entry["result"].is_object() ? entry["result"] : platform::Json::object();
    SocialUi::SetText(ValueTxt, SocialUi::Value(result, valueKey, "0"));
    CellID = cellId;
    SocialUi::SetText(RowID, std::to_string(cellId + 1));
    const bool message = platform::Has(entry, "Message") && SocialUi::Flag(entry, "Message");
    if (platform::Button* button = MsgBtn.get()) button->gameObject()->SetActive(message);
    const GS* gs = GS::Inst;
    if (gs && gs->userInfo && rUserID == gs->userInfo->ID) {
        SocialUi::SetText(Name, "You");
        for (const auto* label : {&Name, &RowID, &ValueTxt}) {
            if (platform::Text* t = label->get()) t->color = own;
        }
    } else {
        SocialUi::SetText(Name, SocialUi::Value(entry, "un"));
    }
}

void LeaderboardCell::Start() {
    OnScale(0.f);
    platform::Tween::Value(*gameObject(), 0.f, 1.f, 0.5f, [this](float v) {
        OnScale(v);
    }).SetEase(platform::Ease::OutExpo);
}

void LeaderboardCell::OnScale(float val) {
    transform()->SetLocalScale({val, 1.f, 1.f});
}

void LeaderboardCell::BtnAction(const std::string& BtnID) {
    SocialUi::Click();
    Leaderboard* window = Leaderboard::Inst;
    if (window == nullptr) return;
    if (BtnID == "0") {
        if (GS* gs = GS::Inst) gs->PrevScreen = UIScreen::Leaderboard;
        window->OnMessageBtnClick(rUserID);
    } else if (BtnID == "Profile") {
        window->OpenProfile(rUserID);
    }
}
