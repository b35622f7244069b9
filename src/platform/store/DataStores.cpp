/*
 * Opens the two key-value stores in one folder and installs them, asking for owner-only file
 * access for the protected one.
 */
#include "platform/store/DataStores.h"

#include "platform/store/Prefs.h"
#include "platform/store/ProtectedStore.h"

namespace platform {

void InstallStoresIn(const std::filesystem::path& dataDir) {
    Prefs::Install(KeyValueStore::OpenFile(dataDir / Prefs::kFileName, FileAccess::Normal));
    ProtectedStore::Install(KeyValueStore::OpenFile(dataDir / ProtectedStore::kFileName, FileAccess::OwnerOnly));
}

}  // namespace platform
