// The rematch handshake is the match's own class; the link reaches it there.
#pragma once

#include "match/ui/ReMatch.h"
