/*
 * Shows the shortage of coins and releases what it held up: Start clears PrevMatch, and the button
 * handler makes the kit editor's buy button usable again before closing.
 */
#include "lobby/NotEnoughCoinsPopUp.h"

#include "core/GS.h"
#include "core/SoundManager.h"
#include "lobby/LobbyPopUp.h"
#include "platform/object/Methods.h"
#include "platform/scene/SceneManager.h"
#include "social/PlayerCustomization.h"

void NotEnoughCoinsPopUp::RegisterMethods() {
    platform::Methods::Register<NotEnoughCoinsPopUp>("OnButtonClick", &NotEnoughCoinsPopUp::OnButtonClick);
}

void NotEnoughCoinsPopUp::Awake() {
    // Outside "Cricket" the template's position stands; there, only x changes to 0 and the height
    // is kept.
    if (platform::SceneManager::ActiveSceneName() != "Cricket") return;
    if (platform::RectTransform* cancel = btnCancle.get())
        cancel->SetAnchoredPosition({0.f, cancel->anchoredPosition().y});
}

void NotEnoughCoinsPopUp::Start() {
    if (GS* gs = GS::Inst) gs->SetPrevMatch(0);
}

// The argument is not looked at, so any button wired here closes the pop-up.
void NotEnoughCoinsPopUp::OnButtonClick(const std::string& /*arg*/) {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    // The kit editor's refused purchase can be tried again.
    if (PlayerCustomization* editor = PlayerCustomization::Inst) editor->SetBuyButton(1);
    LobbyPopUp::Close(*this, transBox, 1.f, true);
}
