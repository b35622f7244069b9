/*
 * Empties the process-wide hubs, statics and stores one after another, so that the next harness
 * starts without them.
 */
#include "support/ProcessState.h"

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "lobby/AdMobAdsManager.h"
#include "net/HalvexConfig.h"
#include "net/NetServices.h"
#include "net/NetworkCheck.h"
#include "net/SocketHandler.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "platform/store/ProtectedStore.h"

namespace testing_support {

void ResetProcessState() {
    // Handlers go first, so none of those registered here is left to run during the later steps.
    CricketEventManager::RemoveAllHandlers();
    GS::OnStartNewMatch.Clear();
    SocketHandler::OnSocketResponse.Clear();
    HalvexConfig::ResetValues();
    NetworkCheck::Reset();
    NeighbourCalls::Clear();
    AdMobAdsManager::Reset();
    NetServices::Reset();
    platform::Social::Install(nullptr);
    platform::Prefs::Install(platform::KeyValueStore::InMemory());
    platform::ProtectedStore::Install(platform::KeyValueStore::InMemory());
    // These are static members of the socket handler and would otherwise outlive the test that set
    // them.
    SocketHandler::ENCKEY.clear();
    SocketHandler::ENCIV.clear();
}

}  // namespace testing_support
