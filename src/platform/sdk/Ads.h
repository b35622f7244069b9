// What the game reads of the advertising SDK: whether an interstitial advert covers the screen.
// Contract: main thread; the desktop has no advert network, so its house-ad service never covers the screen;
// the fake's flag is set by tests.
#pragma once

#include <memory>

namespace platform {

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual bool IsInterstitialOnScreen() const = 0;
};

class HouseAds final : public AdsSdk {
public:
    bool IsInterstitialOnScreen() const override { return false; }
};

class FakeAds final : public AdsSdk {
public:
    bool onScreen = false;
    bool IsInterstitialOnScreen() const override { return onScreen; }
};

// The advert SDK game code reads; the house ads serve until one is installed.
class Ads {
public:
    static void Install(std::shared_ptr<AdsSdk> sdk);
    static std::shared_ptr<AdsSdk> Instance();
};

}  // namespace platform
