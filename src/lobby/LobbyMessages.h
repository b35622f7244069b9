// The server messages the lobby's own screens answer: the hand switch's acknowledgement "HTR" (the hand follows
// the server's value), the referral coins "REFBATR", the not-enough-coins message "NEC" and the confirmed
// back-out "PRCR" while "Menu" is active; the coin balance the link announces reaches the header. Each reaches the published dashboard, and nothing when there is none.
// Contract: main thread. A component of the lobby scene; it listens while enabled.
#pragma once

#include <cstdint>

#include "platform/json/Json.h"
#include "platform/object/Behaviour.h"

class LobbyMessages : public platform::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Receive(const platform::Json& message);
    void OnCoins(std::int64_t coins);
};
