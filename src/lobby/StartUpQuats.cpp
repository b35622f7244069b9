/*
 * Runs the loading panel on two clocks: tweens on its own object drive the fade and the ring,
 * while a repeated Invoke drives the slogans. The ring keeps itself going, since the end of one
 * sweep calls Replay, which turns the direction round and starts the next. Tween callbacks reach
 * the panel through a handle, so they do nothing once it is gone.
 */
#include "lobby/StartUpQuats.h"

#include "net/HalvexConfig.h"
#include "net/NetworkPreLoader.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/random/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void StartUpQuats::RegisterMethods() {
    platform::Methods::Register<StartUpQuats>("DisplaySlogan", &StartUpQuats::DisplaySlogan);
}

void StartUpQuats::Awake() {
    cg = GetComponent<platform::CanvasGroup>();
}

void StartUpQuats::Start() {
    if (platform::Text* version = verTxt.get()) {
        const HalvexConfig* config = HalvexConfig::Inst;
        version->SetText(config ? config->BuildVersion : std::string());
    }
    // The list is filled before the first DisplaySlogan, which needs an entry to draw from.
    SetSlogans();
    FadeIN();
    DisplaySlogan();
    ShowLoading();
}

void StartUpQuats::SetSlogans() {
    for (const char* slogan : {"Connecting to server", "Preparing ground", "Uncovering the pitch", "Rolling the pitch",
                               "Fetching your online friends", "Preparing your dashboard", "Loading your profile"}) {
        slogans.emplace_back(slogan);
    }
}

// Each step goes through OnFade, which uses the canvas group found in Awake and does nothing if
// the object has none.
void StartUpQuats::FadeIN() {
    platform::Handle<StartUpQuats> self(this);
    platform::Tween::Value(*gameObject(), 0.f, 1.f, 0.5f, [self](float v) {
        if (StartUpQuats* panel = self.get()) panel->OnFade(v);
    });
}

void StartUpQuats::FadeOut() {
    platform::Handle<StartUpQuats> self(this);
    platform::Tween::Value(*gameObject(), 1.f, 0.f, 0.5f, [self](float v) {
        if (StartUpQuats* panel = self.get()) panel->OnFade(v);
    });
}

void StartUpQuats::OnFade(float val) {
    if (platform::CanvasGroup* group = cg.get()) group->alpha = val;
}

void StartUpQuats::DisplaySlogan() {
    if (slogans.empty()) {
        SetSlogans();
        return;
    }
    // The upper bound is left out: seven slogans give an index from 0 to 6.
    const int index = platform::Random::Range(0, static_cast<int>(slogans.size()));
    if (platform::Text* text = sloganTxt.get()) text->SetText(slogans[static_cast<std::size_t>(index)]);
    // The drawn slogan is removed, so it cannot come up again before the list is refilled.
    slogans.erase(slogans.begin() + index);
    Invoke("DisplaySlogan", 2.f);
}

// The fill origin doubles as the direction: with 0 the ring runs from empty to full, with anything
// else from full to empty. Without a ring no tween starts, and so Replay is not reached either.
void StartUpQuats::ShowLoading() {
    if (platform::GameObject* holder = LoadingObj.get()) holder->SetActive(true);
    platform::Image* ring = loading.get();
    if (ring == nullptr) return;
    const float from = ring->fillOrigin == 0 ? 0.f : 1.f;
    ring->SetFillAmount(from);
    platform::Handle<StartUpQuats> self(this);
    platform::Tween::Value(*gameObject(), from, from == 0.f ? 1.f : 0.f, 5.f,
                           [self](float v) {
                               if (StartUpQuats* panel = self.get()) panel->LoadingAnimation(v);
                           })
        .SetEase(platform::Ease::InOutExpo)
        .OnComplete([self] {
            if (StartUpQuats* panel = self.get()) panel->Replay();
        });
}

void StartUpQuats::LoadingAnimation(float val) {
    if (platform::Image* ring = loading.get()) ring->SetFillAmount(val);
}

// Flips the origin between sweeps. A sweep that ended full is followed by one that starts full, so
// the fill does not jump; it drains towards the other end.
void StartUpQuats::Replay() {
    if (platform::Image* ring = loading.get()) ring->fillOrigin = ring->fillOrigin == 0 ? 1 : 0;
    ShowLoading();
}

void StartUpQuats::ShowNwAlert() {
    if (NetworkPreLoader* banner = NetworkPreLoader::Inst) banner->OnNwConnetionSlow();
    // The fade and the ring are both tweens on this object, so one call stops the two. The slogans
    // hang on Invoke and are not touched by it.
    platform::Tween::CancelAll(*gameObject());
    if (platform::GameObject* holder = LoadingObj.get()) holder->SetActive(false);
}
