#include "lobby/BetCoinsController.h"

#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "core/SoundManager.h"
#include "lobby/TossSelectionPool.h"
#include "net/Loading.h"
#include "net/Request.h"
#include "platform/json/Fields.h"
#include "platform/json/ParseText.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "social/ChallengeController.h"

namespace {

constexpr const char* kLog = "BetCoinsController";

}  // namespace

void BetCoinsController::Start() {
    RequestDataToServer();
    cells.clear();
}

void BetCoinsController::RequestDataToServer() {
    if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
    SendRequest("BETLIST", platform::Json::object());
}

void BetCoinsController::OnReceiveDataFromServer(const platform::Json& data) {
    NeighbourCalls::Note("BetCoinsController.OnReceiveDataFromServer");
    cells.clear();
    const std::int64_t balance = GS::Inst ? GS::Inst->CoinsCount : 0;
    for (const platform::Json& entry : platform::ReadArray(data, "list")) {
        Tile tile;
        tile.iconId = platform::ReadInt(entry, "iconId");
        tile.coins = platform::ReadText(entry, "coins");
        const std::optional<std::int64_t> amount = platform::ParseInt64(tile.coins);
        if (!amount || *amount <= 0) throw platform::FieldError("coins", "is not an amount of coins");
        tile.selectable = *amount <= balance;
        cells.push_back(std::move(tile));
    }
    if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
}

void BetCoinsController::SelectTile(std::size_t index) {
    if (index >= cells.size() || !cells[index].selectable || GS::Inst == nullptr) return;
    GS::Inst->CurBetCoin = cells[index].coins;
    OnSelectBetCoins();
}

void BetCoinsController::OnSelectBetCoins() {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    const std::string& name = gameObject()->name();
    TossSelectionPool* pool = TossSelectionPool::Inst;
    if ((name == "SL" || name == "TL") && pool != nullptr) {
        pool->StartLiveMatch(name == "SL" ? 1 : 3);
    } else if ((name == "TB1" || name == "TB3" || name == "RT1" || name == "RT3") && ChallengeController::Inst) {
        ChallengeController::Inst->StartChallenge(name.back() == '1' ? 1 : 3);
    } else {
        platform::LogWarning(kLog, "bet screen \"" + name + "\" hands over to nothing built yet");
    }
    platform::Destroy(gameObject());
}
