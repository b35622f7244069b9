/*
 * Fetches the bets on offer, lays them out as tiles and passes the chosen one to whichever flow
 * opened the screen. Start sends the request; the reply fills cells with plain values, and a
 * coroutine then draws them one by one. A choice from a drawn tile or from SelectTile first stores
 * the amount in GS and then reaches OnSelectBetCoins, which picks the receiver by object name and
 * destroys the screen. GS also holds the previous screen, which this one remembers so that it can
 * restore it.
 */
#include "lobby/BetCoinsController.h"

#include <optional>

#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "core/SoundManager.h"
#include "lobby/BetCoinsCell.h"
#include "lobby/DataAlert.h"
#include "lobby/LobbyCalls.h"
#include "lobby/MainDashBoard.h"
#include "lobby/TossSelectionPool.h"
#include "net/Loading.h"
#include "net/Request.h"
#include "platform/json/Fields.h"
#include "platform/json/ParseText.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "social/BuddyCell.h"
#include "social/ChallengeController.h"

namespace {

constexpr const char* kLog = "BetCoinsController";

}  // namespace

void BetCoinsController::RegisterMethods() {
    platform::Methods::Register<BetCoinsController>("OnCloseScreen", &BetCoinsController::OnCloseScreen);
}

void BetCoinsController::Awake() {
    // The opener is remembered now because PrevScreen is shared and may change while this screen
    // exists; SetAway(false) writes it back.
    if (const GS* gs = GS::Inst) BaseScreen = gs->PrevScreen;
    ShowBalance();
}

void BetCoinsController::Start() {
    RequestDataToServer();
    cells.clear();
}

void BetCoinsController::ShowBalance() {
    const GS* gs = GS::Inst;
    platform::Text* text = coinTxt.get();
    if (gs == nullptr || text == nullptr) return;
    // The profile's coins text comes first; when there is no profile or the text is not a number,
    // the CoinsCount balance is shown instead.
    const std::optional<std::int64_t> coins = gs->userInfo ? platform::ParseInt64(gs->userInfo->coins) : std::nullopt;
    text->SetText(GS::FormateCoins(coins.value_or(gs->CoinsCount)));
}

void BetCoinsController::RequestDataToServer() {
    if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
    SendRequest("BETLIST", platform::Json::object());
}

void BetCoinsController::OnReceiveDataFromServer(const platform::Json& data) {
    NeighbourCalls::Note("BetCoinsController.OnReceiveDataFromServer");
    // A layout still running from an earlier reply indexes into cells, so it has to stop before
    // the tiles are destroyed and the list is refilled.
    StopAllCoroutines();
    for (const Tile& tile : cells) {
        if (BetCoinsCell* cell = tile.cell.get()) platform::Destroy(cell->gameObject());
    }
    cells.clear();
    const std::int64_t balance = GS::Inst ? GS::Inst->CoinsCount : 0;
    try {
        for (const platform::Json& entry : platform::ReadArray(data, "list")) {
            Tile tile;
            tile.iconId = platform::ReadInt(entry, "iconId");
            tile.coins = platform::ReadText(entry, "coins");
            const std::optional<std::int64_t> amount = platform::ParseInt64(tile.coins);
            // Zero, negative and unreadable amounts all count as a bad tile and end the list
            // through the handler below.
            if (!amount || *amount <= 0) throw platform::FieldError("coins", "is not an amount of coins");
            // Affordability is fixed at the moment of the reply and guards SelectTile; a drawn
            // tile makes its own check against the balance in its Start.
            tile.selectable = *amount <= balance;
            cells.push_back(std::move(tile));
        }
    } catch (const platform::FieldError& error) {
        // The tiles before the bad one are offered; the busy indicator goes once they are laid out.
        platform::LogWarning(kLog, std::string("the list of bets ends at a bad tile: ") + error.what());
    }
    platform::LogInfo(kLog, std::to_string(cells.size()) + " bets offered");
    if (DataAlert* empty = DataAlert::Inst) {
        empty->ShowAlert(cells.empty());
        // Remembered so that OnDestroy hides the shared overlay only if this screen's last reply
        // showed it.
        shownEmpty_ = cells.empty();
        if (shownEmpty_) empty->transform()->SetAsLastSibling();
    }
    StartCoroutine(GenerateList(cells.size()));
}

platform::Routine BetCoinsController::GenerateList(std::size_t count) {
    const MainDashBoard* dashboard = MainDashBoard::Inst;
    // The bound on cells is tested again after each wait, and without a tile template nothing is
    // drawn while the values stay usable.
    for (std::size_t i = 0; i < count && i < cells.size() && betCoinsCellPrefb; ++i) {
        platform::RectTransform* row = (i % 2 == 0 ? Row1 : Row2).get();
        platform::GameObject* object = platform::Instantiate(betCoinsCellPrefb, row ? row->transform() : transform());
        BetCoinsCell* cell = object ? object->GetComponent<BetCoinsCell>() : nullptr;
        if (cell == nullptr) break;
        Tile& tile = cells[i];
        // Set before the coroutine waits, because the cell's Start and OnSelect both read this
        // amount.
        cell->coins = tile.coins;
        if (platform::Text* text = cell->coinTxt.get()) {
            text->SetText(GS::FormateCoins(platform::ParseInt64(tile.coins).value_or(0)));
        }
        // The icon id comes from the server, so it is checked against the dashboard's list; an
        // unknown id leaves the template's own picture.
        const bool known = dashboard && tile.iconId >= 0 && tile.iconId < static_cast<int>(dashboard->CoinIcons.size());
        if (platform::Image* icon = cell->Icon.get(); icon && known) icon->sprite = dashboard->CoinIcons[tile.iconId];
        if (auto* rect = object->GetComponent<platform::RectTransform>()) {
            // Left to right along the row, from the row's left edge.
            const float width = rect->sizeDelta.x + 20.f;
            // Two tiles share each column, hence i / 2. For a tile 180 wide the step is 200, so
            // tiles 0 and 1 sit at x = 100 in their rows and tiles 2 and 3 at x = 300.
            rect->SetAnchoredPosition({width * 0.5f + width * static_cast<float>(i / 2), 0.f});
        }
        tile.cell = cell;
        co_await platform::WaitForSeconds{0.05f};
    }
    // Reached also after an early break or with an empty list, so the indicator raised by the
    // request does not stay up.
    if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
}

void BetCoinsController::OnDestroy() {
    if (DataAlert* empty = DataAlert::Inst; empty && shownEmpty_) empty->ShowAlert(false);
}

void BetCoinsController::SelectTile(std::size_t index) {
    // An index out of range or a bet above the balance is ignored, and the screen stays open.
    if (index >= cells.size() || !cells[index].selectable || GS::Inst == nullptr) return;
    GS::Inst->CurBetCoin = cells[index].coins;
    OnSelectBetCoins();
}

void BetCoinsController::OnSelectBetCoins() {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    // The opener must have named the object before a bet is chosen, since the name is the only
    // record of what the bet is for.
    const std::string& name = gameObject()->name();
    TossSelectionPool* pool = TossSelectionPool::Inst;
    if ((name == "SL" || name == "TL") && pool != nullptr) {
        // The argument is the number of overs: 1 for "SL", 3 for "TL".
        pool->StartLiveMatch(name == "SL" ? 1 : 3);
    } else if ((name == "TB1" || name == "TB3" || name == "RT1" || name == "RT3") && ChallengeController::Inst) {
        // The last character carries the overs, so "TB1" and "RT1" start one over, "TB3" and "RT3"
        // three.
        ChallengeController::Inst->StartChallenge(name.back() == '1' ? 1 : 3);
    } else if (name == "FBB" || name == "GLB") {
        BuddyCell* row = BuddyCell::PlayWaiting();
        // The friend row may have gone while the bet was being chosen; then no play request is
        // made.
        if (row != nullptr && GS::Inst != nullptr) row->OnPlay(GS::Inst->CurBetCoin);
    } else {
        platform::LogWarning(kLog, "bet screen \"" + name + "\" hands over to nothing");
    }
    // The screen goes in every case, even when no receiver was found.
    platform::Destroy(gameObject());
}

void BetCoinsController::OnCloseScreen() {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    LobbyCalls::LoadPreviousScreen();
    if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    platform::Destroy(gameObject());
}

void BetCoinsController::CloseScreen() {
    LobbyCalls::LoadPreviousScreen();
    platform::Destroy(gameObject());
}

void BetCoinsController::SetAway(bool val) {
    if (auto* rect = GetComponent<platform::RectTransform>()) {
        glm::vec3 p = rect->anchoredPosition3D();
        // Only the depth changes, so the screen keeps its place in x and y when it comes back.
        p.z = val ? 1000.f : 0.f;
        rect->SetAnchoredPosition3D(p);
    }
    if (val) return;
    // Screens opened in the meantime may have changed PrevScreen, and closing this one has to lead
    // back to its own opener.
    if (GS* gs = GS::Inst) gs->PrevScreen = BaseScreen;
    ShowBalance();
}
