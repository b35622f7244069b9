// Internal to ui/: the UI input of the window (presses, focus, the open list, drag threshold) starts
// fresh with every engine and is forgotten when it ends; the screen size goes back to the default when
// an engine ends. So nothing of an earlier engine's UI reaches a new one. Main thread only.
#pragma once

#include "platform/app/Engine.h"

namespace platform::detail {

class UiService final : public EngineService {
public:
    explicit UiService(Engine& engine);
    ~UiService() override;
};

}  // namespace platform::detail
