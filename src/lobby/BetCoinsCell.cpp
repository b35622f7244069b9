/*
 * Locks a bet tile the player cannot pay for and passes a pressed tile's amount on to the bet
 * screen. The amount has to be in place before Start runs, since the check is made there once.
 */
#include "lobby/BetCoinsCell.h"

#include <cstdint>
#include <optional>

#include "core/GS.h"
#include "lobby/BetCoinsController.h"
#include "platform/json/ParseText.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/ui/Button.h"

void BetCoinsCell::RegisterMethods() {
    platform::Methods::Register<BetCoinsCell>("OnSelect", &BetCoinsCell::OnSelect);
}

void BetCoinsCell::Start() {
    const std::optional<std::int64_t> amount = platform::ParseInt64(coins);
    const std::int64_t balance = GS::Inst ? GS::Inst->CoinsCount : 0;
    // An amount that does not parse is locked like one that is too high. With a balance of 500, a
    // bet of 500 stays open and 501 is locked.
    if (amount && balance >= *amount) return;
    if (platform::Image* tilt = Tilt.get()) tilt->SetEnabled(true);
    if (auto* button = GetComponent<platform::Button>()) button->interactable = false;
}

void BetCoinsCell::OnSelect() {
    GS* gs = GS::Inst;
    BetCoinsController* screen = BetCoinsController::Inst;
    if (gs == nullptr || screen == nullptr) return;
    gs->CurBetCoin = coins;
    screen->OnSelectBetCoins();
}
