// The records of the shot table: region -> shot type -> line -> length -> candidate shot ids. Each record
// holds exactly one list; a new RegionWithShots already holds the whole tree of 8 x 2 x 5 x 3 empty cells.
#pragma once

#include <cstdint>
#include <vector>

namespace Halvex::Cricket::Engine {

// One cell: the candidate shot ids, in the order they were added.
class ShotHeight {
public:
    std::vector<std::int32_t> variation;
};

// One line across the batsman: a cell per length (0 full, 1 good, 2 short).
class ShotDistX {
public:
    static constexpr int kLengths = 3;
    ShotDistX() : DistY(kLengths) {}
    std::vector<ShotHeight> DistY;
};

// One shot type: a line list (0 to 4; line 4 is never chosen and stays empty).
class Shots {
public:
    static constexpr int kLines = 5;
    Shots() : DistX(kLines) {}
    std::vector<ShotDistX> DistX;
};

// One region of the field: a list per shot type (Loft 0, Stroke 1).
class Regions {
public:
    static constexpr int kShotTypes = 2;
    Regions() : shots(kShotTypes) {}
    std::vector<Shots> shots;
};

// The root: a list per region, indexed by ShotRegionType (TopRight 0 ... Top 7).
class RegionWithShots {
public:
    static constexpr int kRegions = 8;
    RegionWithShots() : reg(kRegions) {}
    std::vector<Regions> reg;
};

}  // namespace Halvex::Cricket::Engine
