#include "lobby/LobbyMessages.h"

#include "core/GS.h"
#include "core/CricketEventManager.h"
#include "lobby/LobbyCalls.h"
#include "lobby/MainDashBoard.h"
#include "net/SocketHandler.h"
#include "platform/json/Fields.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

using Halvex::Cricket::Engine::HandTyp;

void LobbyMessages::OnEnable() {
    SocketHandler::OnSocketResponse.Subscribe(this, &LobbyMessages::Receive);
    CricketEventManager::OnUpdateCoins.Subscribe(this, &LobbyMessages::OnCoins);
}

void LobbyMessages::OnDisable() {
    SocketHandler::OnSocketResponse.Unsubscribe(this, &LobbyMessages::Receive);
    CricketEventManager::OnUpdateCoins.Unsubscribe(this, &LobbyMessages::OnCoins);
}

void LobbyMessages::OnCoins(std::int64_t coins) { LobbyCalls::UpdateHeaderCoins(coins); }

void LobbyMessages::Receive(const platform::Json& message) {
    MainDashBoard* dashboard = MainDashBoard::Inst;
    if (dashboard == nullptr || !platform::Has(message, "en")) return;
    const bool inLobby = platform::SceneManager::ActiveSceneName() == "Menu";
    const std::string code = GS::GetTrimmed(message["en"]);
    try {
        if (code == "HTR") {
            const platform::Json& data = platform::ReadObject(message, "data");
            const int bat = platform::ReadInt(data, "bat");
            if (bat != 0 && bat != 1) throw platform::FieldError("bat", "is not a batting hand");
            if (GS* gs = GS::Inst; gs && gs->userInfo) gs->userInfo->handTyp = static_cast<HandTyp>(bat);
            dashboard->OnChangeHandType();
        } else if (code == "REFBATR") {
            const std::int64_t inf = platform::ReadInt64(platform::ReadObject(message, "data"), "inf");
            if (inf > 0) dashboard->ReferalDownloadAlert(inf);
        } else if (code == "NEC" && inLobby) {
            dashboard->ShowNotEnoughCoins(message);
        } else if (code == "PRCR" && inLobby) {
            dashboard->OnOpenScreen();
        }
    } catch (const std::exception& bad) {
        platform::LogWarning("LobbyMessages", "\"" + code + "\" ended early: " + bad.what());
    }
}
