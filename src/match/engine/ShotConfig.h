// The shot table: candidate shot ids by region, shot type, line and length. Made once when the global state
// starts and never changed afterwards; a shot id names one of the striker's stroke animations (1 to 65; -1
// leaves the ball, 0 and -2 play the missed stroke). A cell whose drawn id is 0 takes its substitute from
// the dummy table (GetDummyShot).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "match/engine/ShotTableRecords.h"

class ShotConfig {
public:
    // Builds the whole table: the eight regions in the order TopRight, Right, BottomRight, Bottom,
    // BottomLeft, Left, TopLeft, Top.
    ShotConfig();

    std::shared_ptr<Halvex::Cricket::Engine::RegionWithShots> rws;

    // The candidates of one cell, or null when an index is outside the table.
    const std::vector<std::int32_t>* Cell(int region, int type, int line, int length) const;

    // The substitute for a cell whose drawn id was 0, by the key of its four indexes written one after
    // another ("3021" is region 3, Loft, line 2, length 1); 0 for a key without one.
    static std::int32_t GetDummyShot(std::string_view id);

private:
    using Ids = std::initializer_list<std::int32_t>;
    // One shot type of one region: the cells of lines 0 to 3, each given for lengths 0, 1 and 2.
    void AddType(int region, int type, std::initializer_list<std::initializer_list<Ids>> lines);
    void TR();
    void R();
    void BR();
    void B();
    void BL();
    void L();
    void TL();
    void T();
};
