/*
 * Fills the grid in a coroutine: the old tiles go, a second passes, then list entries become
 * tiles, alternating between the left and right columns. The flag isCanLoadData is shared with
 * TossSelectionPool, which clears it when it asks for the list and arms ReopenLoadData as a
 * timeout; the answer cancels that timer and sets the flag again at its end. A tapped tile leaves
 * the friend's id in the current match, where OnReceiveFriendRequestResponse picks it up.
 */
#include "lobby/OnLineFBFrndz.h"

#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "lobby/OnlineFrndCell.h"
#include "lobby/TossSelectionPool.h"
#include "net/NetworkCheck.h"
#include "net/Request.h"
#include "platform/json/Fields.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kRow = 100.f;

void SetHeight(platform::RectTransform* content, float height) {
    if (content != nullptr) content->sizeDelta = {content->sizeDelta.x, height};
}

}  // namespace

void OnLineFBFrndz::RegisterMethods() {
    platform::Methods::Register<OnLineFBFrndz>("ReopenLoadData", &OnLineFBFrndz::ReopenLoadData);
}

void OnLineFBFrndz::ReopenLoadData() {
    isCanLoadData = true;
}

platform::Routine OnLineFBFrndz::SetOnlineFrndList(platform::Json e) {
    NeighbourCalls::Note("OnLineFBFrndz.SetOnlineFrndList");
    // The answer has come, so the timeout must not fire during the wait below and let a second
    // load start while this one is still filling.
    CancelInvoke("ReopenLoadData");
    const platform::Json list = platform::ReadArray(platform::ReadObject(e, "data"), "list");
    if (list.empty()) {
        RemovePreviousCells();
        ShowAlert(kNobodyOnline);
        isCanLoadData = true;
        co_return;
    }
    ShowAlert("");
    RemovePreviousCells();
    co_await platform::WaitForSeconds{1.f};
    // Resolved after the wait, because the object behind the handle may have gone in that second.
    platform::RectTransform* content = ScrollContent.get();
    // The bound includes MaxCell itself: with 20, the indices 0 to 20 pass.
    for (std::size_t i = 0; i < list.size() && static_cast<int>(i) <= MaxCell; ++i) {
        const platform::Json& entry = list[i];
        const std::string name = platform::ReadText(entry, "un");
        const std::string id = platform::ReadText(entry, "id");
        const std::string picture = platform::ReadText(entry, "pp");
        platform::RectTransform* column = i % 2 == 1 ? RightColumn.get() : LeftColumn.get();
        // A row is added at its left tile, so a lone last entry still gets a full row of height.
        if (i % 2 == 0 && content != nullptr) SetHeight(content, content->sizeDelta.y + kRow);
        platform::GameObject* tile =
            FrndCellPrefb ? platform::Instantiate(FrndCellPrefb, column ? column->transform() : transform()) : nullptr;
        OnlineFrndCell* cell = tile ? tile->GetComponent<OnlineFrndCell>() : nullptr;
        if (cell == nullptr) break;
        ++CurCellCount;
        if (auto* rect = tile->GetComponent<platform::RectTransform>()) {
            // Both tiles of a row share i / 2: entries 4 and 5 give row 2 and y = -50 - 200 =
            // -250, the middle of the third row.
            rect->SetAnchoredPosition({0.f, -kRow / 2.f - kRow * static_cast<float>(i / 2)});
        }
        cell->UpdateCellInfo(std::to_string(i + 1), name, id, picture);
        cells_.emplace_back(cell);
    }
    if (TossSelectionPool* pool = TossSelectionPool::Inst) pool->HideFooter(true);
    isCanLoadData = true;
}

// Leaves out tiles whose handle no longer resolves and tiles already marked for destruction.
std::vector<OnlineFrndCell*> OnLineFBFrndz::Cells() const {
    std::vector<OnlineFrndCell*> shown;
    for (const auto& cell : cells_) {
        if (OnlineFrndCell* c = cell.get(); c && !c->gameObject()->isDestroying()) shown.push_back(c);
    }
    return shown;
}

// With no tiles it returns early and leaves the content height alone; otherwise the height goes
// back to one row, from which the next filling grows.
void OnLineFBFrndz::RemovePreviousCells() {
    if (cells_.empty()) return;
    for (const auto& cell : cells_) {
        if (OnlineFrndCell* c = cell.get()) c->DestroyCell();
    }
    cells_.clear();
    SetHeight(ScrollContent.get(), kRow);
}

// Needs the OppID that the tile's tap stored, and does nothing when no match is being set up.
void OnLineFBFrndz::OnReceiveFriendRequestResponse() {
    NeighbourCalls::Note("OnLineFBFrndz.OnReceiveFriendRequestResponse");
    GS* gs = GS::Inst;
    if (gs == nullptr || !gs->curInningInfo) return;
    platform::Json data = platform::Json::object();
    data["rUserId"] = gs->curInningInfo->OppID;
    data["type"] = std::to_string(gs->curInningInfo->targetOvers);
    data["speed"] = NetworkCheck::Speed;
    data["coins"] = gs->CurBetCoin;
    data["gt"] = static_cast<int>(gs->gameMode);
    SendRequest("FPR", std::move(data));
    if (TossSelectionPool* pool = TossSelectionPool::Inst) pool->ShowWaitingProcess(true);
}

// Empty text hides the panel by scaling it to zero; other text shows it at full size.
void OnLineFBFrndz::ShowAlert(const std::string& msg) {
    if (platform::RectTransform* panel = OFLAlert.get())
        panel->SetLocalScale(platform::Vector3(msg.empty() ? 0.f : 1.f));
    if (platform::Text* text = AlertMsg.get()) text->SetText(msg);
}
