// Kinds of lobby message shown by the dashboard's message box; the values the link uses.
#pragma once

#include <cstdint>

enum class AlertType : std::int32_t {
    PlayReq = 6,
    Busy = 8,
    CanclePlayReq = 9,
};
