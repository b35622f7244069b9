// The advert manager: full-screen adverts at the natural pauses of play, shown when the server enables them
// ("config" "ADD_FLAG") and a chance test of the server's level ("ADD_POSSIBILITY") passes, and rewarded videos
// the player asks for in the free-coins window. No advertising network is reachable from the desktop, so both
// kinds are house adverts of the game's own, drawn over every scene; a rewarded one pays when it has run to its
// end: the device's running total of rewards ("REWARD" preference) is reported to the server, which decides
// what it credits.
// Contract: main thread. Published in AdMobAdsManager::Inst; one instance kept across scenes. The flags are
// shared with the pause policy and the configuration reader (static, cleared by Reset).
#pragma once

#include <array>
#include <string>

#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/routine/Routine.h"

namespace platform {
class Button;
class RectTransform;
class Text;
}  // namespace platform

class AdMobAdsManager : public platform::Published<AdMobAdsManager> {
public:
    static inline bool isAdShowingOnScreen = false;  // an interstitial advert covers the screen
    static inline bool isCanDisaply = false;         // adverts may be shown ("config" "ADD_FLAG")
    static inline int AdsProbability = 0;            // index of the advert chance ("config" "ADD_POSSIBILITY")
    static constexpr std::array<float, 4> probChart{100.f, 50.f, 33.f, 25.f};
    // How long a house video runs before it may be closed and pays.
    static constexpr float kVideoSeconds = 5.f;

    // The house advert as drawn (set where the manager is made).
    platform::Handle<platform::RectTransform> advertBox;
    platform::Handle<platform::Text> advertTitle, advertTimer;
    platform::Handle<platform::Button> closeBtn;
    // The amount a watched video reports (the video reward the free-coins window last read).
    double rewardAmount = 0.0;

    static void Reset() {
        isAdShowingOnScreen = false;
        isCanDisaply = false;
        AdsProbability = 0;
    }
    static void RegisterMethods();
    // Passes always at level 1, by the chart's chance at levels 2 to 4, never otherwise.
    static bool isValidChance();

    void ShowFullScreenAd();
    // True when a rewarded video is ready; otherwise one starts loading.
    bool isVideoLoaded();
    void ShowRewardedVideo();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void ShowInterstitial();
    // The advert's close button: a video closes only once it has run to its end.
    void OnCloseAdvert();
    bool IsShowing() const { return showing_ != Kind::None; }
    void Update() override;

private:
    enum class Kind { None, Interstitial, Video };
    void Open(Kind kind);
    void OnVideoRewarded(double amount, const std::string& type);
    platform::Routine SendRewardToServer(int total);

    Kind showing_ = Kind::None;
    bool interstitialLoaded_ = false;
    bool videoLoaded_ = false;
    float videoLeft_ = 0.f;
};
