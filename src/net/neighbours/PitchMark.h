// The pitch mark is the match's own class; the link reaches it there.
#pragma once

#include "match/engine/PitchMark.h"
