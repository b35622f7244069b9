/*
 * Holds the table of shot ids, indexed by region, type, line and length. The constructor fills it
 * through one method per region, each passing a loft and a stroke block to AddType. Cell then
 * reads one list of ids with checked indexes, and GetDummyShot supplies the replacement for a 0
 * found in such a list.
 */
#include "match/engine/ShotConfig.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/object/Assert.h"

using Halvex::Cricket::Engine::RegionWithShots;

namespace {

// These two are positions in a region's shots, so they must agree with the type passed to Cell.
constexpr int kLoft = 0;
constexpr int kStroke = 1;

// The cells whose drawn 0 has a stroke of its own.
constexpr std::array<std::pair<std::string_view, std::int32_t>, 18> kDummyShots{{
    {"2002", 6},
    {"2102", 32},
    {"2130", 50},
    {"3001", 8},
    {"3002", 1},
    {"3021", 15},
    {"3100", 8},
    {"3101", 8},
    {"3102", 15},
    {"3120", 8},
    {"3121", 8},
    {"3130", 15},
    {"3131", 8},
    {"4021", 22},
    {"4121", 29},
    {"4131", 22},
    {"5131", 22},
    {"6131", 51},
}};

}  // namespace

// Each method fills its own region, so their order is free, but each may run only once: AddType
// appends, and a second run would double the ids.
ShotConfig::ShotConfig() : rws(std::make_shared<RegionWithShots>()) {
    TR();
    R();
    BR();
    B();
    BL();
    L();
    TL();
    T();
}

// Each index is checked before its level is read, so values from outside can be passed in; null
// means that the table has no such cell. Negatives are tested before the cast, which would turn
// them into huge positions. The pointer leads into the table itself and is good only while that
// table lives.
const std::vector<std::int32_t>* ShotConfig::Cell(int region, int type, int line, int length) const {
    if (region < 0 || region >= RegionWithShots::kRegions) return nullptr;
    const auto& byType = rws->reg[static_cast<std::size_t>(region)].shots;
    if (type < 0 || type >= static_cast<int>(byType.size())) return nullptr;
    const auto& byLine = byType[static_cast<std::size_t>(type)].DistX;
    if (line < 0 || line >= static_cast<int>(byLine.size())) return nullptr;
    const auto& byLength = byLine[static_cast<std::size_t>(line)].DistY;
    if (length < 0 || length >= static_cast<int>(byLength.size())) return nullptr;
    return &byLength[static_cast<std::size_t>(length)].variation;
}

std::int32_t ShotConfig::GetDummyShot(std::string_view id) {
    for (const auto& [key, shot] : kDummyShots) {
        if (key == id) return shot;
    }
    return 0;
}

void ShotConfig::AddType(int region, int type, std::initializer_list<std::initializer_list<Ids>> lines) {
    PLATFORM_ASSERT(lines.size() == 4, "a shot type lists lines 0 to 3");
    auto& byLine = rws->reg[static_cast<std::size_t>(region)].shots[static_cast<std::size_t>(type)].DistX;
    int line = 0;
    for (const auto& lengths : lines) {
        PLATFORM_ASSERT(lengths.size() == 3, "a line lists lengths 0 to 2");
        int length = 0;
        for (const Ids& ids : lengths) {
            auto& cell = byLine[static_cast<std::size_t>(line)].DistY[static_cast<std::size_t>(length)].variation;
            cell.insert(cell.end(), ids.begin(), ids.end());
            ++length;
        }
        ++line;
    }
}

// No cell of this region or the next holds a 0, so neither has entries in kDummyShots.
void ShotConfig::TR() {
    AddType(0, kLoft,
            {{{12, 20, 21, 17, 47}, {2, 33}, {35, 48, 49, 50}},
             {{12, 20, 21, 37, 47}, {2, 48, 49, 50, 62}, {35, 48, 49, 50}},
             {{12, 44, 47, 37}, {48, 49, 50, 62}, {48, 49, 50}},
             {{44, 47}, {48, 49, 50, 62}, {48, 49, 50}}});
    AddType(0, kStroke,
            {{{12, 21, 17, 20, 47}, {2, 32}, {48, 49, 50}},
             {{12, 30, 21, 47}, {20, 32, 2, 62}, {48, 49, 50}},
             {{30, 12, 38, 39, 47}, {48, 49, 50, 62}, {48, 49, 50}},
             {{38, 39, 44, 47}, {48, 49, 50, 62}, {48, 49, 50}}});
}

// One table serves both hands: RegionOf has already turned a left-hander's sector 5 into region 1.
void ShotConfig::R() {
    AddType(1, kLoft,
            {{{12, 21, 11, 47}, {2, 6, 33, 65}, {35, 48, 49, 50}},
             {{1, 4, 11, 7, 12, 21, 47}, {6, 2, 45, 49, 50, 62, 65}, {35, 48, 49, 50}},
             {{42, 11, 12, 44, 47}, {45, 49, 50, 62, 65}, {48, 49, 50}},
             {{42, 44, 47}, {45, 50, 48, 62}, {48, 49, 50}}});
    AddType(1, kStroke,
            {{{12, 11, 17, 21, 20, 47}, {2, 6, 32, 33, 35}, {35, 49}},
             {{1, 4, 11, 12, 20, 21, 30, 47}, {32, 33, 6, 62, 48, 49, 50, 65}, {35, 49}},
             {{30, 1, 11, 12, 39, 47}, {48, 49, 50, 62, 65}, {49, 2}},
             {{39, 44, 47}, {49, 50, 62}, {49, 48}}});
}

// The stroke cells holding just 0 have the keys 2102 and 2130, which give 32 and 50. The -2 is
// stored like any other id, so a reader of a cell has to expect negatives.
void ShotConfig::BR() {
    AddType(2, kLoft,
            {{{4, 24, 21, 11, 17, 7}, {6, 65}, {57}},
             {{1, 24, 11, 21, 3, 4, 5, 7}, {6, 45, 50, 65}, {35}},
             {{11, 42, 65}, {45, 50, 65}, {49}},
             {{42}, {45, 50}, {49}}});
    AddType(2, kStroke,
            {{{24, 4, 21, 11, 7}, {6, 32, 65}, {0}},
             {{1, 21, 3, 4, 11, 24, 7}, {6, 32, 5, 50}, {50}},
             {{1, 11, 30}, {50, 65}, {-2}},
             {{0}, {50}, {57}}});
}

void ShotConfig::B() {
    AddType(3, kLoft,
            {{{15, 61}, {0}, {0}},  //
             {{8, 61}, {8}, {-1}},
             {{1, 61}, {0}, {-1}},
             {{0}, {0}, {57}}});
    AddType(3, kStroke,
            {{{0, 61}, {0}, {6}},  //
             {{8, 27, 61}, {8, 27}, {-1}},
             {{61}, {61}, {-1}},
             {{0}, {0}, {57}}});
}

void ShotConfig::BL() {
    AddType(4, kLoft,
            {{{15, 13, 9, 58}, {14, 59, 60}, {23, 59, 63, 64}},
             {{9, 40, 41}, {14, 59}, {23, 59, 63, 64}},
             {{22, 29}, {0}, {-1}},
             {{22, 29}, {0}, {57}}});
    AddType(4, kStroke,
            {{{15, 13, 18, 9, 16, 58}, {26, 14, 60}, {23, 59, 63, 64}},
             {{9, 16, 31}, {14, 26}, {23, 63, 59, 64}},
             {{22, 29}, {0}, {-1}},
             {{22, 29}, {0}, {57}}});
}

void ShotConfig::L() {
    AddType(5, kLoft,
            {{{13, 16, 43, 58}, {10, 14, 59, 60}, {23, 59, 63, 64}},
             {{16, 40, 41, 43}, {14, 52}, {23, 63, 64}},
             {{22}, {34, 52}, {54}},
             {{22, 29}, {34}, {54}}});
    AddType(5, kStroke,
            {{{18, 16, 13, 43}, {10, 26, 14, 59, 60}, {23, 59, 63, 64}},
             {{16, 31, 43}, {14, 10, 26, 52}, {23, 63, 64}},
             {{22, 29}, {52}, {54}},
             {{22, 29}, {0}, {54}}});
}

// The single 0 here becomes 51 through key 6131.
void ShotConfig::TL() {
    AddType(6, kLoft,
            {{{16, 43}, {10, 60}, {36, 63, 64}},
             {{37, 43, 51, 53}, {10, 52, 60}, {23, 63, 64, 25}},
             {{22, 37, 29, 51, 53}, {34, 52}, {54}},
             {{22, 29, 51}, {34}, {54}}});
    AddType(6, kStroke,
            {{{28, 16, 18, 43}, {10, 26, 19, 60}, {36, 25, 63, 64}},
             {{16, 43, 51, 53}, {19, 26, 10, 46, 52}, {25, 63, 64}},
             {{22, 29, 51, 53}, {46, 52}, {54}},
             {{22, 29, 51}, {0}, {54}}});
}

// Both types share one block. RegionOf turns the straight sector into a diagonal, so a region it
// gives for sectors 0 to 7 does not lead here.
void ShotConfig::T() {
    for (const int type : {kLoft, kStroke}) {
        AddType(7, type,
                {{{57}, {57}, {57}},  //
                 {{57}, {57}, {57}},
                 {{37}, {-2}, {-2}},
                 {{57}, {57}, {57}}});
    }
}
