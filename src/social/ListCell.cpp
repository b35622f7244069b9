/*
 * Grows a list row in, passes its button presses to the subclass and carries one server action
 * from request to acknowledgement. An action usually runs from BtnAction through OnButton and
 * SendAndWait to OnActionResponse, which hands a matching message to OnAnswer. All rows share the
 * single GS.CellActionHandler slot, while waitingFor_ belongs to the row.
 */
#include "social/ListCell.h"

#include <utility>

#include "core/GS.h"
#include "core/SoundManager.h"
#include "lobby/UIAlert.h"
#include "net/Loading.h"
#include "net/Request.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/tween/Tween.h"
#include "social/ListController.h"

void ListCell::RegisterMethods() {
    platform::Methods::Register<ListCell>("BtnAction", &ListCell::BtnAction);
}

void ListCell::Awake() {
    _trans = transform();
    OnScale(0.f);
    // The tween holds a handle, not a raw pointer, so a step that comes after the row is gone does
    // nothing.
    platform::Handle<ListCell> self(this);
    platform::Tween::Value(*gameObject(), 0.f, 1.f, 0.5f, [self](float val) {
        if (ListCell* row = self.get()) row->OnScale(val);
    }).SetEase(platform::Ease::OutExpo);
}

void ListCell::OnScale(float val) {
    if (platform::Transform* t = _trans.get()) t->SetLocalScale({val, 1.f, 1.f});
}

void ListCell::BtnAction(const std::string& BtnID) {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    OnButton(BtnID);
}

// A row waiting for "BRJR" about player "7" ignores a "BRJR" that names player "8", but accepts
// one that names nobody. A message that is not an object has an empty code and never matches.
void ListCell::OnActionResponse(const platform::Json& message) {
    const std::string code = message.is_object() && message.contains("en") ? GS::GetTrimmed(message["en"]) : "";
    const platform::Json* data = message.is_object() && message.contains("data") ? &message["data"] : nullptr;
    const bool named = data && data->is_object() && data->contains("rUserId");
    const bool mine = !named || GS::GetTrimmed((*data)["rUserId"]) == rUserID;
    GS* gs = GS::Inst;
    if (waitingFor_.empty() || code != waitingFor_ || !mine) {
        // Another row's answer: this row keeps waiting for its own.
        if (gs && !waitingFor_.empty() && !gs->CellActionHandler) gs->CellActionHandler = this;
        return;
    }
    // Cleared before OnAnswer, so a new wait started by an override is not wiped.
    waitingFor_.clear();
    OnAnswer(message);
}

void ListCell::OnAnswer(const platform::Json& /*message*/) {
    RemoveSelf();
    if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
}

void ListCell::WaitForAnswer(const std::string& code) {
    waitingFor_ = code;
    if (GS* gs = GS::Inst) gs->CellActionHandler = this;
}

void ListCell::SendAndWait(const std::string& request, const std::string& code, bool busy) {
    // Registered before sending, so the slot and the code are ready whenever the answer comes.
    WaitForAnswer(code);
    if (busy) {
        if (Loading* indicator = Loading::Inst) indicator->ShowLodingIndicator();
    }
    platform::Json data = platform::Json::object();
    data["rUserId"] = rUserID;
    SendRequest(request, std::move(data));
}

void ListCell::Confirm(const std::string& typ, const std::string& title, const std::string& username) {
    UIAlert* alert = UIAlert::Inst;
    if (alert == nullptr) return;
    // The question stands over the window that asks it.
    alert->transform()->SetAsLastSibling();
    alert->ShowAlert(this, typ, title, username);
}

// Goes through the list so that the remaining rows are renumbered; a row without a list just
// destroys itself.
void ListCell::RemoveSelf() {
    if (ListController* owner = list.get()) {
        owner->RemoveCell(this);
    } else {
        platform::Destroy(gameObject());
    }
}
