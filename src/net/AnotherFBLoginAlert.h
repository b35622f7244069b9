// A small panel of the login scene that shows itself when told to (nothing in the game tells it; the scene may).
// Contract: main thread. Published in AnotherFBLoginAlert::Inst.
#pragma once

#include "platform/object/Published.h"

class AnotherFBLoginAlert : public platform::Published<AnotherFBLoginAlert> {
public:
    void OnShow();
};
