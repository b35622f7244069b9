// Stand-in of the advert manager until the lobby builds it (see NeighbourCalls): the flags the remote
// configuration and the pause policy read and write.
#pragma once

class AdMobAdsManager {
public:
    static inline bool isAdShowingOnScreen = false;  // an interstitial advert covers the screen
    static inline bool isCanDisaply = false;         // adverts may be shown ("config" "ADD_FLAG")
    static inline int AdsProbability = 0;            // index of the advert chance ("config" "ADD_POSSIBILITY")

    static void Reset() {
        isAdShowingOnScreen = false;
        isCanDisaply = false;
        AdsProbability = 0;
    }
};
