// The player's preferences ("SSN", "PrevMatch", "SFX", ...): string, int and float values by key.
// Contract: every write is on disk when the call returns (see KeyValueStore); meant for the main thread but safe
// from any. Secrets never go here: they belong in ProtectedStore.
#pragma once

#include "platform/store/StoreFacade.h"

namespace platform {

class Prefs : public StoreFacade<Prefs> {
public:
    static constexpr const char* kFileName = "prefs.json";
};

}  // namespace platform
