/*
 * Fills a scrolling list row by row in a coroutine and keeps its rows numbered and placed as they
 * come and go. AddCell does the filling, while RemoveAll and RemoveCell may run between its waits.
 * They meet in `cells`, which holds the joined rows, and in fills_, whose change tells a running
 * fill that it is out of date. Renumber and Place bring numbers and positions back in line after a
 * removal.
 */
#include "social/ListController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/GS.h"
#include "lobby/DataAlert.h"
#include "platform/json/Fields.h"
#include "platform/object/GameObject.h"
#include "social/ListCell.h"

namespace {

void ShowOverlay(bool val) {
    DataAlert* overlay = DataAlert::Inst;
    if (overlay == nullptr) return;
    // Shown over the list window.
    if (val) overlay->transform()->SetAsLastSibling();
    overlay->ShowAlert(val);
}

// A row counts as gone as soon as its object is being destroyed, even while its handle still
// resolves.
bool Gone(const platform::Handle<ListCell>& row) {
    ListCell* cell = row.get();
    return cell == nullptr || cell->gameObject()->isDestroying();
}

}  // namespace

void ListController::Awake() {
    if (!rect) rect = GetComponent<platform::ScrollRect>();
    if (platform::ScrollRect* view = rect.get()) view->SetNormalizedPosition({1.f, 1.f});
}

// The result refers into `event` or to the static empty array, so it is valid only as long as
// `event` lives. The empty array is static because a local one would dangle.
const platform::Json& ListController::ArrayOf(const platform::Json& event) const {
    static const platform::Json kNone = platform::Json::array();
    if (!event.is_object()) return kNone;
    const auto found = event.find("data");
    return found != event.end() && found->is_array() ? *found : kNone;
}

std::size_t ListController::count() const {
    return static_cast<std::size_t>(std::count_if(cells.begin(), cells.end(), [](const auto& r) { return !Gone(r); }));
}

platform::Routine ListController::AddCell(platform::Json data) {
    const platform::Json rows = ArrayOf(data);
    // A reply for a list that still shows rows waits until a tab switch or a parking empties it.
    while (count() > 0) co_await platform::WaitForSeconds{0.01f};
    // count() can be 0 while handles of destroyed rows remain. They are dropped here because
    // CellID is taken from cells.size() and must start at 0.
    cells.clear();
    filling_ = true;
    // This fill keeps its own number. RemoveAll or a newer fill raises fills_, and the comparisons
    // below then stop this one.
    const unsigned fill = ++fills_;
    ShowOverlay(rows.empty());
    int index = 0;
    for (const platform::Json& element : rows) {
        // Emptied meanwhile (a tab switch, the list sent away): the rest of this reply is not shown.
        if (fill != fills_) break;
        platform::RectTransform* parent = ListParent.get();
        platform::GameObject* object =
            m_cellPrefab ? platform::Instantiate(m_cellPrefab, parent ? parent->transform() : transform()) : nullptr;
        ListCell* row = object ? object->GetComponent<ListCell>() : nullptr;
        if (row == nullptr) break;
        row->list = this;
        if (element.is_object()) {
            row->rUserID = element.contains("_id") ? GS::GetTrimmed(element["_id"]) : std::string();
            if (platform::Text* name = row->Name.get(); name && element.contains("un")) {
                name->SetText(GS::GetTrimmed(element["un"]));
            }
            try {
                FillCell(*row, element, index);
            } catch (const platform::FieldError&) {
                // A row with a bad column shows what it could read; the rest of the list still comes.
            }
        }
        row->CellID = static_cast<int>(cells.size());
        Place(*row, index);
        if (platform::Text* number = row->RowID.get(); number && numbered) number->SetText(std::to_string(index + 1));
        co_await platform::WaitForSeconds{0.05f};
        // The waiting row is not in `cells` yet, so RemoveAll could not destroy it; the stopped
        // fill has to do that itself.
        if (fill != fills_) {
            platform::Destroy(row->gameObject());
            break;
        }
        // A row joins the list only after its wait.
        cells.emplace_back(row);
        ++index;
    }
    // A newer fill may already be running, and its flag must not be cleared by an older one that
    // ends late.
    if (fill == fills_) filling_ = false;
    // The window's guard opens also when the fill was cut short.
    OnFilled();
}

// Raising fills_ stops a fill in progress at its next check. A reply still waiting for the list to
// empty is not cancelled: it starts once the rows are gone.
void ListController::RemoveAll() {
    if (filling_) {
        ++fills_;
        filling_ = false;
    }
    for (const platform::Handle<ListCell>& row : cells) {
        if (ListCell* cell = row.get()) platform::Destroy(cell->gameObject());
    }
    cells.clear();
}

void ListController::RemoveCell(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= cells.size()) return;
    RemoveCell(cells[static_cast<std::size_t>(id)].get());
}

void ListController::RemoveCell(const ListCell* row) {
    // Handles of vanished rows also give null, so a null row would match one of them in the search
    // below.
    if (row == nullptr) return;
    const auto found = std::find_if(cells.begin(), cells.end(), [row](const auto& r) { return r.get() == row; });
    if (found == cells.end()) {
        // A row still in its wait before joining the list.
        platform::Destroy(row->gameObject());
        return;
    }
    platform::Destroy(found->get()->gameObject());
    cells.erase(found);
    Renumber();
    ShowOverlay(count() == 0);
}

void ListController::Renumber() {
    // Gone rows are erased first, so each handle left in the loop resolves and the positions have
    // no gaps.
    std::erase_if(cells, Gone);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        ListCell* cell = cells[i].get();
        cell->CellID = static_cast<int>(i);
        Place(*cell, static_cast<int>(i));
        if (platform::Text* number = cell->RowID.get(); number && numbered) number->SetText(std::to_string(i + 1));
    }
}

// Puts a row at its index and makes the content tall enough for it. With rowSpacing 40, index 2
// stands at y -80 and needs a height of 120. The height is only raised here, never lowered.
void ListController::Place(ListCell& row, int index) {
    if (rowSpacing <= 0.f) return;
    if (auto* rect = row.GetComponent<platform::RectTransform>()) {
        rect->SetAnchoredPosition({rect->anchoredPosition().x, -rowSpacing * static_cast<float>(index)});
    }
    if (platform::RectTransform* content = ListParent.get()) {
        const float height = rowSpacing * static_cast<float>(index + 1);
        if (content->sizeDelta.y < height) content->sizeDelta.y = height;
    }
}

void ListController::SetInFront() {
    transform()->SetLocalScale(platform::Vector3(1.f));
    if (platform::ScrollRect* view = rect.get()) view->SetNormalizedPosition({1.f, 1.f});
}

void ListController::SetAway() {
    transform()->SetLocalScale(platform::Vector3(0.f));
    RemoveAll();
}
