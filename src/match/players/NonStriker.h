// The non-striker, as far as the match engine needs him so far: his action (0 stand, 1 back up, 2 stop).
// Published in NonStriker::Inst. Main thread only.
#pragma once

#include "platform/object/Published.h"

class NonStriker : public platform::Published<NonStriker> {
public:
    int action = 0;  // the animator's "Action"
    void OnAction(int id) { action = id; }
    void Reset() { action = 0; }
};
