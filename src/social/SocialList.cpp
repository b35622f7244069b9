/*
 * Keeps a scrollable column of rows built from a template and tracked through handles in one
 * vector. A derived list calls NewRow with the index the row will take, then passes the result to
 * AddRow, since only AddRow makes it count. The content height follows as rows are created or
 * removed.
 */
#include "social/SocialList.h"

void SocialList::RemoveAll() {
    for (const platform::Handle<platform::GameObject>& row : rows_) {
        if (platform::GameObject* r = row.get()) platform::Destroy(r);
    }
    rows_.clear();
}

void SocialList::SetInFront() {
    transform()->SetLocalScale(glm::vec3(1.f));
    if (platform::ScrollRect* scroll = rect.get()) scroll->SetNormalizedPosition({1.f, 1.f});
}

void SocialList::SetAway() {
    transform()->SetLocalScale(glm::vec3(0.f));
    RemoveAll();
}

platform::GameObject* SocialList::NewRow(int index) {
    // Without a ListParent the row goes under the list's own transform; Place still positions it,
    // while FitContent then does nothing.
    platform::Transform* under = ListParent.get() ? ListParent->transform() : transform();
    platform::GameObject* row = platform::Instantiate(m_cellPrefab, under);
    if (row == nullptr) return nullptr;
    Place(*row, index);
    FitContent(index + 1);
    return row;
}

void SocialList::AddRow(platform::GameObject& row) {
    rows_.emplace_back(&row);
}

void SocialList::FitContent(int count) {
    platform::RectTransform* content = ListParent.get();
    if (content == nullptr) return;
    glm::vec2 size = content->sizeDelta;
    size.y = rowHeight * static_cast<float>(count);
    content->sizeDelta = size;
}

void SocialList::Place(platform::GameObject& row, int index) const {
    if (auto* r = row.GetComponent<platform::RectTransform>()) {
        r->anchorMin = {0.5f, 1.f};
        r->anchorMax = {0.5f, 1.f};
        r->pivot = {0.5f, 1.f};
        // Anchored y grows upward, so lower rows get negative offsets: with rowHeight 110, index 2
        // sits at y -220.
        r->SetAnchoredPosition({0.f, -rowHeight * static_cast<float>(index)});
    }
}

platform::GameObject* SocialList::RowAt(int index) const {
    if (index < 0 || index >= RowCount()) return nullptr;
    return rows_[static_cast<std::size_t>(index)].get();
}

bool SocialList::RemoveRow(int index) {
    if (index < 0 || index >= RowCount()) return false;
    if (platform::GameObject* row = rows_[static_cast<std::size_t>(index)].get()) platform::Destroy(row);
    rows_.erase(rows_.begin() + index);
    FitContent(RowCount());
    return true;
}
