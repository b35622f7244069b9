/*
 * Collapses the box in Awake so that it is not seen at full size before Start grows it, then
 * passes button arguments to the shared pop-up answer.
 */
#include "lobby/RateUsPopUp.h"

#include "lobby/LobbyPopUp.h"
#include "lobby/PopUpScale.h"
#include "platform/object/Methods.h"

void RateUsPopUp::RegisterMethods() {
    platform::Methods::Register<RateUsPopUp>("OnButtonClick", &RateUsPopUp::OnButtonClick);
}

void RateUsPopUp::Awake() {
    PopUpScale::Set(transBox, 0.f);
}

void RateUsPopUp::Start() {
    PopUpScale::Tween(transBox, 0.f, 1.f);
}

void RateUsPopUp::OnButtonClick(const std::string& arg) {
    LobbyPopUp::Answer(*this, transBox, arg, "RT", "RT");
}
