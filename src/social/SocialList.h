// The common part of the social lists drawn here (quests, leaderboards, challenges): rows made from a template
// under ListParent, stacked from the top one row height apart, the list in front (scale 1, scrolled to the top)
// or away (scale 0, emptied), and the wait of a new fill until the rows of the last one are gone.
// Contract: main thread. Rows are the list's own objects: RemoveAll destroys them.
#pragma once

#include <vector>

#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"
#include "platform/object/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

class SocialList : public platform::Behaviour {
public:
    platform::Template m_cellPrefab;
    platform::Handle<platform::RectTransform> ListParent;
    platform::Handle<platform::ScrollRect> rect;
    float rowHeight = 110.f;

    void RemoveAll();
    void SetInFront();
    void SetAway();
    bool IsEmpty() const { return rows_.empty(); }
    int RowCount() const { return static_cast<int>(rows_.size()); }

protected:
    // A new row from the template, placed below the rows already there (not yet counted as a row).
    platform::GameObject* NewRow(int index);
    void AddRow(platform::GameObject& row);
    // Row `index` (null when there is none or it went); destroying one closes its place (false when none).
    platform::GameObject* RowAt(int index) const;
    bool RemoveRow(int index);
    // Puts a row at place `index` from the top.
    void Place(platform::GameObject& row, int index) const;
    // Grows the content so every row can be scrolled to.
    void FitContent(int count);

private:
    std::vector<platform::Handle<platform::GameObject>> rows_;
};
