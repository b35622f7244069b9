// The matchmaking screen is the lobby's own class; the link reaches it there.
#pragma once

#include "lobby/TossSelectionPool.h"
