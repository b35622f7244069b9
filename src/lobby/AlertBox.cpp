/*
 * Answers a friend's play request from a box that removes itself after kSeconds or on a button
 * press, whichever comes first. The request is read from the global state at the moment of the
 * press. Accepting either moves to the "Menu" scene or sends AFPR, depending on the player's
 * coins; another button may send CFPR.
 */
#include "lobby/AlertBox.h"

#include <cstdint>
#include <optional>

#include "core/GS.h"
#include "core/SoundManager.h"
#include "net/NetworkCheck.h"
#include "net/Request.h"
#include "platform/json/Fields.h"
#include "platform/json/ParseText.h"
#include "platform/object/Methods.h"

void AlertBox::RegisterMethods() {
    platform::Methods::Register<AlertBox>("OnAlertBtnClick", &AlertBox::OnAlertBtnClick);
}

void AlertBox::Start() {
    StartCoroutine(DestroyLater());
}

platform::Routine AlertBox::DestroyLater() {
    // Real time is used, so the box also expires while the game is paused.
    co_await platform::WaitForSecondsRealtime{kSeconds};
    platform::Destroy(gameObject());
}

void AlertBox::ShowKind(const std::string& gt) {
    // Other modes leave both labels as the scene set them.
    if (gt != "1" && gt != "3") return;
    if (platform::GameObject* live = LblLive.get()) live->SetActive(gt == "1");
    if (platform::GameObject* rt = LblRT.get()) rt->SetActive(gt == "3");
}

void AlertBox::OnAlertBtnClick(std::string arg) {
    GS* gs = GS::Inst;
    // A press on a box already being destroyed is dropped, so a request is not answered twice.
    if (gs == nullptr || gameObject()->isDestroying()) return;
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    const Halvex::Cricket::Engine::HTHRequestInfo& request = gs->HthChallangePlaying;
    const std::int64_t gt = platform::ParseInt64(request.gt).value_or(0);
    if (arg == "Accept") {
        const std::optional<std::int64_t> bet = platform::ParseInt64(request.coins);
        // A bet equal to the balance is enough: 500 coins cover a bet of 500. A bet that is not a
        // number takes the other branch, like one too high.
        if (bet && gs->CoinsCount >= *bet) {
            gs->isAcceptReqFromPlaying = true;
            if (SoundManager* sound = SoundManager::Inst) sound->StopBG();
            gs->LoadNextScene("Menu");
        } else {
            platform::Json data = platform::Json::object();
            data["rUserId"] = request.ID;
            data["speed"] = NetworkCheck::Speed;
            data["type"] = request.Over;
            data["coins"] = request.coins;
            data["gt"] = gt;
            SendRequest("AFPR", std::move(data));
        }
    } else if (static_cast<int>(gs->gameMode) <= 3) {
        // In game modes above 3 nothing is sent and the box just closes.
        platform::Json data = platform::Json::object();
        data["rUserId"] = request.ID;
        data["type"] = request.Over;
        data["gt"] = gt;
        SendRequest("CFPR", std::move(data));
    }
    platform::Destroy(gameObject());
}
