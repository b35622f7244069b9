// The login scene's maintenance panel: shows how long the server's maintenance lasts while the count-down of the
// timer component runs, and gives way to the login panel when closed.
// Contract: main thread. Published in Maintenance::Inst; shown at scale 1, hidden at 0.
#pragma once

#include <string>

#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/ui/Text.h"

class Maintenance : public platform::Published<Maintenance> {
public:
    platform::Handle<platform::Text> timer;  // set in the scene

    void Update() override;
    void OpenScreen();
    // Bound to the panel's close button; the argument is not used.
    void OnCloseScreen(const std::string& str);
};
