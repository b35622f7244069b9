/*
 * Holds one advert SDK for the process behind a mutex, creating a HouseAds on demand when none is
 * set.
 */
#include "platform/sdk/Ads.h"

#include <mutex>

namespace platform {
namespace {

std::mutex gMutex;
std::shared_ptr<AdsSdk> gAds;

}  // namespace

void Ads::Install(std::shared_ptr<AdsSdk> sdk) {
    std::lock_guard lock(gMutex);
    gAds = std::move(sdk);
}

std::shared_ptr<AdsSdk> Ads::Instance() {
    std::lock_guard lock(gMutex);
    if (!gAds) gAds = std::make_shared<HouseAds>();
    return gAds;
}

}  // namespace platform
