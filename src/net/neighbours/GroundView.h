// The ground mini-map is the match's own class; the link reaches it there.
#pragma once

#include "match/ui/GroundView.h"
