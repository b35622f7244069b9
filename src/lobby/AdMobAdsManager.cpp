/*
 * Runs one house advert at a time, with showing_ as the state. A request sets a loaded flag,
 * showing uses the flag up and Open lays out the box, and OnCloseAdvert hides it and loads the
 * next. A video also passes through Update, which counts it down and unlocks the close button, and
 * on closing its reward is added to the stored total and sent by a coroutine.
 */
#include "lobby/AdMobAdsManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "net/Request.h"
#include "net/SocketHandler.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/random/Random.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr const char* kLog = "Adverts";

void SetText(const platform::Handle<platform::Text>& label, const std::string& text) {
    // Unchanged text is not set again, as Update calls this every frame while the shown second
    // stays the same.
    if (platform::Text* t = label.get(); t && t->text() != text) t->SetText(text);
}

}  // namespace

void AdMobAdsManager::RegisterMethods() {
    platform::Methods::Register<AdMobAdsManager>("OnCloseAdvert", &AdMobAdsManager::OnCloseAdvert);
    // The match's result cards ask for an advert by this name, a second after they open.
    platform::Methods::Register<AdMobAdsManager>("ShowFullScreenAd", &AdMobAdsManager::ShowFullScreenAd);
}

bool AdMobAdsManager::isValidChance() {
    const int p = AdsProbability;
    if (p == 1) return true;
    // Level 0, the value after Reset, ends here, so no advert passes until a level has been set.
    if (p < 2 || p > 4) return false;
    const int r = platform::Random::Range(0, 100);
    // The draw must exceed 100 minus the chart entry: at level 2 a draw of 51 passes, as 50 > 49,
    // and 50 fails.
    return probChart[static_cast<std::size_t>(p - 1)] > static_cast<float>(100 - r);
}

void AdMobAdsManager::ShowFullScreenAd() {
    if (!isCanDisaply || !isValidChance()) return;
    isAdShowingOnScreen = true;
    ShowInterstitial();
}

void AdMobAdsManager::RequestInterstitial() {
    // The house advert is at hand as soon as it is asked for.
    interstitialLoaded_ = true;
    platform::LogInfo(kLog, "interstitial loaded");
}

void AdMobAdsManager::RequestRewardBasedVideo() {
    videoLoaded_ = true;
}

void AdMobAdsManager::ShowInterstitial() {
    // With nothing loaded, or an advert already open, the call only loads one, and a later call
    // can show it.
    if (!interstitialLoaded_ || showing_ != Kind::None) {
        RequestInterstitial();
        return;
    }
    interstitialLoaded_ = false;
    Open(Kind::Interstitial);
}

bool AdMobAdsManager::isVideoLoaded() {
    // Asking has a side effect: a false answer also loads the video, so the next call returns
    // true.
    if (videoLoaded_) return true;
    RequestRewardBasedVideo();
    return false;
}

void AdMobAdsManager::ShowRewardedVideo() {
    if (!videoLoaded_ || showing_ != Kind::None) return;
    videoLoaded_ = false;
    videoLeft_ = kVideoSeconds;
    Open(Kind::Video);
}

void AdMobAdsManager::Open(Kind kind) {
    showing_ = kind;
    SetText(advertTitle, kind == Kind::Video ? "Watch to earn free coins" : "Play a live match tonight!");
    SetText(advertTimer, kind == Kind::Video ? "" : "Challenge your friends in real time from the lobby.");
    // A video starts with its close button locked; Update unlocks it when the time is up.
    if (platform::Button* close = closeBtn.get()) close->interactable = kind != Kind::Video;
    if (platform::RectTransform* box = advertBox.get()) box->SetLocalScale(platform::Vector3(1.f));
}

void AdMobAdsManager::Update() {
    // Once the time has reached zero this returns early, so the final text and the unlocking
    // happen once per video.
    if (showing_ != Kind::Video || videoLeft_ <= 0.f) return;
    // Unscaled time keeps the countdown running while the game's time scale is 0.
    videoLeft_ = std::max(0.f, videoLeft_ - platform::Time::unscaledDeltaTime());
    char left[48];
    // Rounding up means 4.2 s left reads as 5, and 0 is never shown as a remaining time.
    std::snprintf(left, sizeof left, "Your reward in %d s", static_cast<int>(std::ceil(videoLeft_)));
    SetText(advertTimer, videoLeft_ > 0.f ? std::string(left) : std::string("Close the video to collect"));
    if (videoLeft_ <= 0.f) {
        if (platform::Button* close = closeBtn.get()) close->interactable = true;
    }
}

void AdMobAdsManager::OnCloseAdvert() {
    if (showing_ == Kind::None) return;
    // The disabled button alone is not relied on: a close call before the end is ignored here too.
    if (showing_ == Kind::Video && videoLeft_ > 0.f) return;
    const Kind closed = showing_;
    // Cleared before the reward is paid, so a second close call stops at the first check and
    // cannot pay twice; the kind is kept in `closed` for the branch below.
    showing_ = Kind::None;
    if (platform::RectTransform* box = advertBox.get()) box->SetLocalScale(platform::Vector3(0.f));
    platform::Time::SetTimeScale(1.f);
    if (closed == Kind::Video) {
        OnVideoRewarded(rewardAmount, "coins");
        RequestRewardBasedVideo();
    } else {
        platform::LogInfo(kLog, "interstitial closed");
        RequestInterstitial();
    }
}

void AdMobAdsManager::OnVideoRewarded(double amount, const std::string& type) {
    RequestRewardBasedVideo();
    // Fractions are dropped and a non-finite amount counts as 0, so 12.9 adds 12. The clamp below
    // turns a negative amount into 0.
    const double whole = std::isfinite(amount) ? std::trunc(amount) : 0.0;
    const long long sum = static_cast<long long>(platform::Prefs::GetInt("REWARD", 0)) +
                          static_cast<long long>(std::clamp(whole, 0.0, static_cast<double>(INT_MAX)));
    // The sum is made in 64 bits and then capped: 2147483600 stored plus 100 is saved as
    // 2147483647 instead of overflowing.
    const int total = static_cast<int>(std::min<long long>(sum, INT_MAX));
    platform::Prefs::SetInt("REWARD", total);
    platform::LogInfo(kLog, "video reward " + std::to_string(static_cast<long long>(whole)) + " " + type);
    // The total is stored before sending, so a reward earned offline is still part of the next
    // total reported.
    StartCoroutine(SendRewardToServer(total));
}

platform::Routine AdMobAdsManager::SendRewardToServer(int total) {
    for (;;) {
        // The socket is looked up again on each pass, as it may be absent or replaced between
        // waits; the loop ends after one send.
        if (SocketHandler* socket = SocketHandler::Inst; socket && socket->IsConnected()) {
            platform::Json data = platform::Json::object();
            data["coin"] = total;
            SendRequest("REWARD", std::move(data));
            co_return;
        }
        co_await platform::WaitForSeconds{1.f};
    }
}
