/*
 * Turns an incoming play request into a card on the screen. GenerateAlert stores the request in
 * GS::HthChallangePlaying first and then takes the card's kind and overs from that record, while
 * the sender's name and picture are read straight from the message.
 */
#include "lobby/NotificationAlert.h"

#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "lobby/AlertBox.h"
#include "lobby/PlayRequest.h"
#include "net/IMGLoader.h"
#include "platform/json/Fields.h"
#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void NotificationAlert::Awake() {
    _trans = GetComponent<platform::RectTransform>();
}

void NotificationAlert::GenerateAlert(const platform::Json& e, AlertType typ) {
    NeighbourCalls::Note("NotificationAlert.GenerateAlert");
    GS* gs = GS::Inst;
    if (typ != AlertType::PlayReq || gs == nullptr || !AlertPrefb) return;
    const platform::Json& data = platform::ReadObject(e, "data");
    const platform::Json& comp = platform::ReadObject(data, "comp");
    const std::string picture = platform::ReadText(comp, "pp");
    const std::string sender = platform::ReadText(comp, "un");
    // The record's present Name is handed in before the assignment replaces the record. There is
    // one record for all cards, so it holds the newest request.
    gs->HthChallangePlaying = PlayRequest::Read(data, gs->HthChallangePlaying.Name);
    platform::Transform* parent = _trans ? _trans->transform() : transform();
    platform::GameObject* card = platform::Instantiate(AlertPrefb, parent);
    AlertBox* box = card ? card->GetComponent<AlertBox>() : nullptr;
    if (box == nullptr) return;
    // Stacked from the top of the spawner down, the newest last.
    if (auto* rect = card->GetComponent<platform::RectTransform>()) {
        // The new card is already a child, so it is counted, while cards being destroyed are not;
        // hence the shown - 1 below.
        int shown = 0;
        for (int i = 0; i < parent->childCount(); ++i)
            shown += parent->GetChild(i)->gameObject()->isDestroying() ? 0 : 1;
        const float height = rect->sizeDelta.y;
        const float top = _trans ? _trans->sizeDelta.y / 2.f : 0.f;
        // With a spawner 600 high and cards 100 high, the first sits at 300 - 50 = 250 and the
        // second 110 lower, at 140.
        rect->SetAnchoredPosition({0.f, top - height / 2.f - (height + 10.f) * static_cast<float>(shown - 1)});
    }
    box->ShowKind(gs->HthChallangePlaying.gt);
    if (platform::Text* name = box->SenderName.get()) name->SetText(sender);
    if (IMGLoader* icon = box->loader.get(); icon && !picture.empty()) icon->LoadIMG(picture);
    if (platform::Text* detail = box->AlertDetail.get()) {
        detail->SetText(std::string(gs->HthChallangePlaying.Over == "1" ? "1" : "3") + " Over Request.");
    }
}
