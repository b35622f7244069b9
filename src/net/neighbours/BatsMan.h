// The striker is the match's own class; the link reaches it there.
#pragma once

#include "match/players/BatsMan.h"
