// Loads the desktop front-end's module (render/WindowModule.h) from the program's own folder, once per process.
// Contract: main thread. Gives null with the reason when the module is missing or is not one; the module stays
// loaded until the process ends.
#pragma once

#include <string>

#include "render/WindowModule.h"

namespace window_loader {

const render::WindowModule* Load(std::string& error);

}  // namespace window_loader
