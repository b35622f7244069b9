// One list of a lobby list window (friends, inbox, notifications, challenges, leaderboards, quests), filled row
// by row from a server reply. How to use it for a new list:
//
//   class MyCell : public ListCell { ... };                 // the row: its own columns and buttons
//   class MyController : public platform::Published<MyController, ListController> {
//   protected:
//       void FillCell(ListCell& row, const platform::Json& element, int index) override;   // the row's columns
//       void OnFilled() override;                           // the window's guard, touch guard, busy indicator
//   };
//   // in the window's reply handler (the fill runs on the window, so it stops with it):
//   StartCoroutine(MyController::Inst->AddCell(replyEvent));
//
// - m_cellPrefab is the row template, ListParent the object the rows are made under, rect the list's scroll view
//   (all set by the window's template); rowSpacing above 0 stacks the rows from the top of ListParent. `cells` holds
//   the rows in display order; row k has CellID k and shows RowID k + 1 once the fill has ended (`numbered` false
//   leaves RowID alone, for lists without one).
// - AddCell(event) reads the rows from ArrayOf(event) (the event's "data" array unless overridden; anything that
//   is not an array counts as empty), waits while the list still holds rows (looking every 0.01 s), shows the
//   shared empty-list overlay iff there is none, then makes one row every 0.05 s: created, filled, numbered,
//   waits, and only then joins `cells`. OnFilled runs after the last row. RemoveAll (or SetAway) during a fill
//   stops it there; OnFilled still runs, so the window's guard opens.
// - SetInFront() shows the list and scrolls it to its start; SetAway() hides and empties it; RemoveAll() empties it;
//   RemoveCell(row) removes one row and renumbers the rows behind it (the overlay when none is left). A row is
//   removed by identity, so a row that went meanwhile never takes another one with it.
// - The row side (waiting for the server's acknowledgement of the row's own action) is ListCell.
// Contract: main thread. One controller per list, on the list's scroll view object.
#pragma once

#include <vector>

#include "platform/json/Json.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/object/Templates.h"
#include "platform/routine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

class ListCell;

class ListController : public platform::Behaviour {
public:
    platform::Template m_cellPrefab;
    std::vector<platform::Handle<ListCell>> cells;
    platform::Handle<platform::RectTransform> ListParent;
    platform::Handle<platform::ScrollRect> rect;
    bool numbered = true;    // rows show their 1-based position in RowID
    float rowSpacing = 0.f;  // above 0: row k stands k spacings below the top of ListParent, which grows to fit

    void Awake() override;

    platform::Routine AddCell(platform::Json data);
    void RemoveAll();
    // Removes the row at `id` (its CellID); nothing when no row is there.
    void RemoveCell(int id);
    // Removes this row, wherever it now is.
    void RemoveCell(const ListCell* row);
    void SetInFront();
    void SetAway();
    // The list's rows that are still there (the ones being destroyed left out).
    std::size_t count() const;
    bool filling() const { return filling_; }

protected:
    // The rows of the reply.
    virtual const platform::Json& ArrayOf(const platform::Json& event) const;
    // The list's own columns of a new row, after rUserID (from "_id") and the picture (from "pp").
    virtual void FillCell(ListCell& row, const platform::Json& element, int index) = 0;
    virtual void OnFilled() {}

private:
    void Renumber();
    void Place(ListCell& row, int index);
    bool filling_ = false;
    unsigned fills_ = 0;  // counts the fills started and cut short
};
