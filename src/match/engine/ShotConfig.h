// The shot table: candidate shot ids by region, shot type, line and length. Made once when the global state
// starts; the match engine fills the table.
#pragma once

class ShotConfig {
public:
    ShotConfig() = default;
};
