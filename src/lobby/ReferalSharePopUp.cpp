/*
 * Hides the share box at zero scale in Awake, grows it from there in Start, and leaves the
 * button's argument to the answer step shared with other pop-ups.
 */
#include "lobby/ReferalSharePopUp.h"

#include "lobby/LobbyPopUp.h"
#include "lobby/PopUpScale.h"
#include "platform/object/Methods.h"

void ReferalSharePopUp::RegisterMethods() {
    platform::Methods::Register<ReferalSharePopUp>("OnButtonClick", &ReferalSharePopUp::OnButtonClick);
}

void ReferalSharePopUp::Awake() {
    PopUpScale::Set(transBox, 0.f);
}

void ReferalSharePopUp::Start() {
    PopUpScale::Tween(transBox, 0.f, 1.f);
}

void ReferalSharePopUp::OnButtonClick(const std::string& arg) {
    LobbyPopUp::Answer(*this, transBox, arg, "share", "SHARE");
}
