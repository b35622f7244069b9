/*
 * Shows the connection banner, or a milder sign, according to where the player is when the link
 * turns slow. The banner's scale is its state, and a looping tween fills its icon until
 * OnNwConnected cancels it.
 */
#include "net/NetworkPreLoader.h"

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "net/Loading.h"
#include "net/MatchHooks.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"

using Halvex::Cricket::Engine::GameMode;
using Halvex::Cricket::Engine::UserCurSatus;

namespace {

void ShowBusy() {
    if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
}
void HideBusy() {
    if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
}

}  // namespace

bool NetworkPreLoader::IsShown() const {
    return transform()->localScale().x >= 1.f;
}

void NetworkPreLoader::OnNwConnetionSlow() {
    if (platform::SceneManager::ActiveSceneName() == "Splash") return;
    const GS* gs = GS::Inst;
    // Without a GS the state is None, so the Game branch can use gs without a test.
    const UserCurSatus state = gs ? gs->userCurstate : UserCurSatus::None;
    switch (state) {
        case UserCurSatus::None:
            ShowConnetionError();
            HideBusy();
            break;
        case UserCurSatus::Game: {
            const int mode = static_cast<int>(gs->gameMode);
            // Modes outside 1 to 3 get neither banner nor camera change.
            if (mode < 1 || mode > 3) break;
            if (MatchHooks::setMapInFront) MatchHooks::setMapInFront(false);
            ShowConnetionError();
            CricketEventManager::SetCamera(Halvex::Cricket::Engine::CameraTAG::PITCHCAM);
            HideBusy();
            break;
        }
        case UserCurSatus::Lobby:
            // The lobby gets the busy indicator instead of the banner.
            ShowBusy();
            break;
        case UserCurSatus::Logout:
            break;
    }
}

void NetworkPreLoader::ShowConnetionError() {
    // A second call would otherwise start another endless tween on the same icon.
    if (IsShown()) return;
    transform()->SetLocalScale(platform::Vector3(1.f));
    AnimateIcon(0.f);
    // The fill runs from 0 to 1 in 2 s and back in another 2 s, even while the game is paused.
    platform::Tween::Value(*gameObject(), 0.f, 1.f, 2.f, [this](float val) { AnimateIcon(val); })
        .SetEase(platform::Ease::InOutSine)
        .SetLoops(-1, platform::LoopType::PingPong)
        .SetIgnoreTimeScale(true);
}

void NetworkPreLoader::OnNwConnected() {
    transform()->SetLocalScale(platform::Vector3(0.f));
    // The tween has no end of its own and must be cancelled before the icon is emptied, or it
    // would fill it again.
    platform::Tween::CancelAll(*gameObject());
    AnimateIcon(0.f);
}

void NetworkPreLoader::AnimateIcon(float val) {
    if (platform::Image* icon = NwTowerIcon.get()) icon->SetFillAmount(val);
}
