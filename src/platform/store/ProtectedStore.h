// The secrets (access token "AT", session token, device identifier), kept apart from the preferences.
// Contract: backed by an owner-only file (0600, checked when opened) in the data folder; values are never
// logged, not even on failure. Same calls and threading as Prefs.
#pragma once

#include "platform/store/StoreFacade.h"

namespace platform {

class ProtectedStore : public StoreFacade<ProtectedStore> {
public:
    static constexpr const char* kFileName = "protected.json";
};

}  // namespace platform
