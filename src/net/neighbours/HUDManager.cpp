/*
 * Notes both HUD calls; the login alert also passes this object to AnotherLogin, while the coins
 * payload is ignored.
 */
#include "match/ui/HUDManager.h"

#include "net/neighbours/AnotherLogin.h"
#include "net/neighbours/NeighbourCalls.h"

void HUDManager::ShowAnotherLoginAlert() {
    NeighbourCalls::Note("HUDManager.ShowAnotherLoginAlert");
    AnotherLogin::LogOutAndLeave(*this);
}

void HUDManager::ShowNotEnoughCoins(const platform::Json& /*e*/) { NeighbourCalls::Note("HUDManager.ShowNotEnoughCoins"); }
