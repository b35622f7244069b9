// Start-up wiring of the stores kept in the user's data folder.
// Contract: installs the file-backed Prefs and ProtectedStore in `dataDir` (made 0700 when missing); failures are
// logged and leave memory-only stores, never a crash. Call once on the main thread at start-up, before the stores
// are used.
#pragma once

#include <filesystem>

namespace platform {

void InstallStoresIn(const std::filesystem::path& dataDir);

}  // namespace platform
