/*
 * A confirmation box, hidden by zero scale rather than deactivation: ShowAlert remembers the
 * sender and action type, and "OK" hands that type back to the sender.
 */
#include "lobby/UIAlert.h"

#include "core/SoundManager.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"

void UIAlert::RegisterMethods() {
    platform::Methods::Register<UIAlert>("OnButtonClick", &UIAlert::OnButtonClick);
}

void UIAlert::Awake() {
    transform()->SetLocalScale(platform::Vector3(0.f));
}

void UIAlert::ShowAlert(platform::Component* sender, const std::string& typ, const std::string& title,
                        const std::string& username) {
    std::string question = "Are you sure you want to ";
    // "block" for Ann reads "Are you sure you want to block Ann ?".
    if (typ == "block" || typ == "delete" || typ == "reject") question += typ + " " + username + " ?";
    if (platform::Text* t = Title.get()) t->SetText(title);
    if (platform::Text* m = MsgTxt.get()) m->SetText(question);
    alertTyp = typ;
    action_ = platform::Handle<platform::Component>(sender);
    transform()->SetLocalScale(platform::Vector3(1.f));
}

void UIAlert::HideAlert() {
    transform()->SetLocalScale(platform::Vector3(0.f));
    action_ = {};
}

void UIAlert::OnButtonClick(const std::string& arg) {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    if (arg == "OK") {
        if (auto* row = dynamic_cast<IAlertAction*>(action_.get())) {
            // Hiding comes before the callback, so an alert opened inside OnConformed stays up;
            // row is fetched earlier because HideAlert clears action_.
            const std::string typ = alertTyp;
            HideAlert();
            row->OnConformed(typ);
            return;
        }
    }
    // Other arguments, or a sender that isn't an IAlertAction, just close the box.
    HideAlert();
}
