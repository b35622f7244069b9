// Internal to ui/: the UI input of the window (presses, focus, the open list, drag threshold) and the
// screen size start fresh with every engine and are forgotten when it ends, so nothing of an earlier
// engine's UI reaches a new one. Set the window's size after making the engine. Main thread only.
#pragma once

#include "platform/app/Engine.h"

namespace platform::detail {

class UiService final : public EngineService {
public:
    explicit UiService(Engine& engine);
    ~UiService() override;
};

}  // namespace platform::detail
