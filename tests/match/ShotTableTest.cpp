/*
 * Pins down the contents of ShotConfig's table of shot ids, its substitutes for the id 0 and the
 * sector mapping of RegionScanner. A cell is addressed by region, type, line and length, and the
 * same four digits joined as text form the key of a substitute. The table is built by its default
 * constructor, so no scene is needed, and most tests walk the whole index range in nested loops.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "match/engine/RegionScanner.h"
#include "match/engine/ShotConfig.h"

namespace {

int CountIds(const ShotConfig& table, int* filledCells) {
    int ids = 0;
    *filledCells = 0;
    for (int region = 0; region < 8; ++region)
        for (int type = 0; type < 2; ++type)
            for (int line = 0; line < 5; ++line)
                for (int length = 0; length < 3; ++length) {
                    const auto* cell = table.Cell(region, type, line, length);
                    if (!cell->empty()) ++*filledCells;
                    ids += static_cast<int>(cell->size());
                }
    return ids;
}

}  // namespace

TEST(ShotTable, Holds497IdsIn192CellsWithLineFourEmpty) {
    const ShotConfig table;
    int filled = 0;
    EXPECT_EQ(CountIds(table, &filled), 497);
    EXPECT_EQ(filled, 192);
    for (int region = 0; region < 8; ++region)
        for (int type = 0; type < 2; ++type)
            for (int length = 0; length < 3; ++length) {
                EXPECT_TRUE(table.Cell(region, type, 4, length)->empty());
                for (int line = 0; line < 4; ++line) EXPECT_FALSE(table.Cell(region, type, line, length)->empty());
            }
}

// An id listed twice in a cell would give that stroke two entries to be drawn from.
TEST(ShotTable, NoCellHoldsAnIdTwiceAndIds55And56NeverOccur) {
    const ShotConfig table;
    for (int region = 0; region < 8; ++region)
        for (int type = 0; type < 2; ++type)
            for (int line = 0; line < 4; ++line)
                for (int length = 0; length < 3; ++length) {
                    const auto& cell = *table.Cell(region, type, line, length);
                    const std::set<int> unique(cell.begin(), cell.end());
                    EXPECT_EQ(unique.size(), cell.size()) << region << type << line << length;
                    EXPECT_FALSE(unique.count(55) || unique.count(56));
                }
}

// Order counts because a draw picks by position: entry 2 of {12, 20, 21, 17, 47} is 21, so sorting
// a cell would change what a given draw yields.
TEST(ShotTable, CellsKeepTheBuildersOrder) {
    const ShotConfig table;
    struct Case {
        int region, type, line, length;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {0, 0, 0, 0, {12, 20, 21, 17, 47}},
        {1, 1, 1, 1, {32, 33, 6, 62, 48, 49, 50, 65}},
        {3, 1, 0, 0, {0, 61}},
        {6, 0, 1, 2, {23, 63, 64, 25}},
        {7, 1, 2, 1, {-2}},
        {2, 1, 2, 2, {-2}},
        {4, 1, 1, 2, {23, 63, 59, 64}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(*table.Cell(c.region, c.type, c.line, c.length), c.ids) << c.region << c.type << c.line << c.length;
    }
}

TEST(ShotTable, OutOfRangeIndexesHaveNoCell) {
    const ShotConfig table;
    EXPECT_EQ(table.Cell(-1, 0, 0, 0), nullptr);
    EXPECT_EQ(table.Cell(8, 0, 0, 0), nullptr);
    EXPECT_EQ(table.Cell(0, 2, 0, 0), nullptr);
    EXPECT_EQ(table.Cell(0, 0, 5, 0), nullptr);
    EXPECT_EQ(table.Cell(0, 0, 0, 3), nullptr);
}

TEST(ShotTable, DummyShotsByKey) {
    const std::pair<const char*, int> cases[] = {
        {"2002", 6},  {"2102", 32}, {"2130", 50}, {"3001", 8},  {"3002", 1}, {"3021", 15}, {"3100", 8},  {"3101", 8},
        {"3102", 15}, {"3120", 8},  {"3121", 8},  {"3130", 15}, {"3131", 8}, {"4021", 22}, {"4121", 29}, {"4131", 22},
        {"5131", 22}, {"6131", 51}, {"3030", 0},  {"3031", 0},  {"4031", 0}, {"", 0},      {"99999", 0},
    };
    for (const auto& [key, id] : cases) EXPECT_EQ(ShotConfig::GetDummyShot(key), id) << key;
}

TEST(ShotTable, OnlyZeroCellsWithASubstituteAreTheListedOnes) {
    const ShotConfig table;
    std::set<std::string> onlyZero;
    for (int region = 0; region < 8; ++region)
        for (int type = 0; type < 2; ++type)
            for (int line = 0; line < 4; ++line)
                for (int length = 0; length < 3; ++length) {
                    const auto& cell = *table.Cell(region, type, line, length);
                    // Only a cell holding 0 and nothing else counts, so {0, 61} at "3100" stays
                    // out although that key has a substitute.
                    if (cell == std::vector<int>{0}) {
                        onlyZero.insert(std::to_string(region) + std::to_string(type) + std::to_string(line) +
                                        std::to_string(length));
                    }
                }
    // Thirteen of these keys have a substitute; the last three, "3030", "3031" and "4031", keep
    // their 0.
    const std::set<std::string> expected{"2102", "2130", "3001", "3002", "3021", "3101", "3130", "3131",
                                         "4021", "4121", "4131", "5131", "6131", "3030", "3031", "4031"};
    EXPECT_EQ(onlyZero, expected);
}

// Right-handed sectors above 6 are capped at 6. For a left-hander the capped sector is mirrored as
// 6 minus it, so 1 becomes 5 and 7 becomes 0, while 3 stays put. The -1 for no sector passes
// through unmirrored.
TEST(RegionScanner, SectorsMirrorForALeftHanderAndStraightCountsAsADiagonal) {
    struct Case {
        int sector;
        bool leftHanded;
        int region;
    };
    const Case cases[] = {
        {0, false, 0}, {1, false, 1}, {2, false, 2}, {3, false, 3}, {6, false, 6}, {7, false, 6}, {0, true, 6},
        {1, true, 5},  {2, true, 4},  {3, true, 3},  {6, true, 0},  {7, true, 0},  {9, false, 6}, {-1, true, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RegionScanner::RegionOf(c.sector, c.leftHanded), c.region) << c.sector << " " << c.leftHanded;
    }
}
