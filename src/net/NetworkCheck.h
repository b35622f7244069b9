// Link-quality values: Speed (1 once the component has started, sent as "speed" by the identification and other
// requests) and RespTime, the round trip of the last ping in seconds, as the socket link measured it.
// Contract: main thread. A ping left without a pong reads as kUnansweredPing, above every lag threshold.
#pragma once

#include "platform/object/Behaviour.h"

class NetworkCheck : public platform::Behaviour {
public:
    static constexpr float kUnansweredPing = 60.f;

    static inline int Speed = 0;
    static inline float RespTime = 0.f;

    void Start() override { Speed = 1; }

    // Both back to their values before any start (test isolation).
    static void Reset() {
        Speed = 0;
        RespTime = 0.f;
    }
};
