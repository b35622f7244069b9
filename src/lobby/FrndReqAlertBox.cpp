/*
 * Shows a friend's play request and turns the press on it into an answer. ShowAlert stores the
 * request in GS::HthChallange, fills the card from it and schedules HideAlert; OnButtonCLicke
 * later reads that same shared record, so an answer concerns the request stored last. The card's
 * scale is its only visibility state: Show grows it from 0, HideAlert sets it back to 0 and
 * IsShown reads it. Awake must have cached _trans before any of these can work.
 */
#include "lobby/FrndReqAlertBox.h"

#include <cstdint>
#include <optional>

#include "core/Constant.h"
#include "core/Enumerations.h"
#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "core/SoundManager.h"
#include "lobby/MainDashBoard.h"
#include "lobby/PlayRequest.h"
#include "lobby/TossSelectionPool.h"
#include "lobby/UIHeader.h"
#include "net/IMGLoader.h"
#include "net/NetworkCheck.h"
#include "net/Request.h"
#include "platform/graphics/ColorUtility.h"
#include "platform/json/Fields.h"
#include "platform/json/ParseText.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using Halvex::Cricket::Engine::GameMode;
using Halvex::Cricket::Engine::HTHRequestInfo;

namespace {

void SetText(const platform::Handle<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.get()) t->SetText(text);
}

}  // namespace

void FrndReqAlertBox::RegisterMethods() {
    platform::Methods::Register<FrndReqAlertBox>("HideAlert", &FrndReqAlertBox::HideAlert);
    platform::Methods::Register<FrndReqAlertBox>("OnButtonCLicke", &FrndReqAlertBox::OnButtonCLicke);
}

void FrndReqAlertBox::Awake() {
    _trans = GetComponent<platform::RectTransform>();
}

bool FrndReqAlertBox::IsShown() const {
    const platform::RectTransform* rect = _trans.get();
    // A card that is still growing counts as shown as soon as its height is above 0.
    return rect != nullptr && rect->localScale().y > 0.f;
}

void FrndReqAlertBox::ShowAlert(const platform::Json& data) {
    NeighbourCalls::Note("FrndReqAlertBox.ShowAlert");
    GS* gs = GS::Inst;
    if (gs == nullptr) return;
    const platform::Json& comp = platform::ReadObject(data, "comp");
    const std::string picture = platform::ReadText(comp, "pp");
    const std::string sender = platform::ReadText(comp, "un");
    isCanClick = true;
    // The whole record is replaced here, so the overs label and SetModeTxt below must come after
    // this line.
    gs->HthChallange = PlayRequest::Read(data, gs->HthChallange.Name);
    // Without a picture the loader keeps what it has, normally the default image that HideAlert
    // put back.
    if (IMGLoader* icon = loader.get(); icon && !picture.empty()) icon->LoadIMG(picture);
    SetText(Name, sender);
    SetText(Overs, gs->HthChallange.Over);
    SetModeTxt();
    Show();
    // The card goes away by itself after 8 s; a press cancels this timer.
    Invoke("HideAlert", 8.f);
}

void FrndReqAlertBox::SetModeTxt() {
    const GS* gs = GS::Inst;
    if (gs == nullptr) return;
    // The "Mode : " prefix in the card's own text colour: black would not read on the dark card.
    const platform::Text* label = mode.get();
    const std::string prefix = "<color=#" +
                               platform::ColorUtility::ToHtmlStringRGBA(label ? label->color : platform::Color::white) +
                               ">Mode : </color>";
    // With gt "3" the card reads "Mode : Real Time Challenge". A value other than "1" or "3"
    // leaves the label as it was.
    if (gs->HthChallange.gt == "1") SetText(mode, prefix + "Play Live Challenge");
    if (gs->HthChallange.gt == "3") SetText(mode, prefix + "Real Time Challenge");
}

void FrndReqAlertBox::Show() {
    if (platform::RectTransform* rect = _trans.get()) {
        // Starting from 0 makes a request that arrives while the card is up grow in afresh.
        rect->SetLocalScale(platform::Vector3(0.f));
        platform::Tween::Scale(*rect->gameObject(), platform::Vector3(1.f), 0.5f).SetEase(platform::Ease::OutExpo);
    }
}

void FrndReqAlertBox::HideAlert() {
    NeighbourCalls::Note("FrndReqAlertBox.HideAlert");
    platform::RectTransform* rect = _trans.get();
    // The timer, a press and outside callers can all end up here; a card already hidden is left
    // alone.
    if (rect == nullptr || rect->localScale().y <= 0.f) return;
    // The growth has to stop first, or its next step would write a scale above 0 and bring the
    // card back.
    platform::Tween::CancelAll(*rect->gameObject());
    rect->SetLocalScale(platform::Vector3(0.f));
    SetText(Name, "");
    SetText(Overs, "");
    SetText(mode, "");
    // Keeps the last sender's face from appearing on a later request that has no picture.
    if (IMGLoader* icon = loader.get(); icon && Constant::DefaultImage) icon->LoadIMG(Constant::DefaultImage);
}

void FrndReqAlertBox::OnButtonCLicke(std::string arg) {
    GS* gs = GS::Inst;
    if (!isCanClick || gs == nullptr) return;
    // Cleared before anything is sent, so a double press cannot answer twice; ShowAlert sets it
    // again.
    isCanClick = false;
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    // Without this an old timer could hide a newer card: after a press at 3 s and a new request at
    // 5 s, that card would vanish at 8 s, having shown for 3 s.
    CancelInvoke("HideAlert");
    // A copy, so the answer and the match set-up use one request even if a call below changes the
    // shared record.
    const HTHRequestInfo request = gs->HthChallange;
    // A kind that is not a number is sent to the server as 0 and also rules out the match set-up
    // below.
    const std::optional<std::int64_t> gt = platform::ParseInt64(request.gt);
    if (arg == "Accept") {
        platform::Json data = platform::Json::object();
        data["rUserId"] = request.ID;
        data["speed"] = NetworkCheck::Speed;
        data["coins"] = request.coins;
        data["gt"] = gt.value_or(0);
        data["type"] = request.Over;
        SendRequest("AFPR", std::move(data));
        // The acceptance is already sent; these values only decide the local set-up. A bet of 500,
        // gt 3 and 2 overs with 800 coins sets up the match, while 400 coins or an unreadable
        // number leaves the lobby as it is.
        const std::optional<std::int64_t> bet = platform::ParseInt64(request.coins);
        const std::optional<std::int64_t> overs = platform::ParseInt64(request.Over);
        // Only a live match or a challenge of a known length is set up here; the server's answer decides the rest.
        if (bet && gs->CoinsCount >= *bet && gt && *gt >= 1 && *gt <= 3 && overs && *overs >= 1 && *overs <= 50) {
            gs->CurBetCoin = request.coins;
            // The cast relies on the range test above, which lets only 1 to 3 through.
            gs->gameMode = static_cast<GameMode>(*gt);
            gs->StartNewMatch(gs->gameMode, static_cast<int>(*overs));
            TossSelectionPool* pool = TossSelectionPool::Inst;
            if (pool) pool->ShowWaitingProcess(true);
            if (UIHeader* header = UIHeader::Inst) header->ClearUIScreens();
            if (MainDashBoard* dashboard = MainDashBoard::Inst) dashboard->CloseScreen();
            if (pool) pool->OnOpenScreen();
        }
    } else {
        platform::Json data = platform::Json::object();
        data["rUserId"] = request.ID;
        data["type"] = request.Over;
        data["gt"] = gt.value_or(0);
        SendRequest("CFPR", std::move(data));
    }
    HideAlert();
    if (TossSelectionPool* pool = TossSelectionPool::Inst) pool->ShowWaitingProcess(false);
}
