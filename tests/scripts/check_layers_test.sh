#!/usr/bin/env bash
# scripts/check-layers on small made-up trees: it passes a tree whose includes all go the allowed way, and fails
# one with a wrong-way include, naming the file and the line.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$tree"/src/{platform/log,core,render,net,match/engine,lobby,social,scenes,app}
printf '#pragma once\n' > "$tree/src/platform/log/Log.h"
printf '#include "platform/log/Log.h"\n' > "$tree/src/core/GS.h"
printf '#include "core/GS.h"\n#include <vector>\n' > "$tree/src/net/Link.cpp"
printf '#include "net/Link.h"\n#include "core/GS.h"\n' > "$tree/src/match/engine/Ball.cpp"
printf '#include "match/engine/Ball.h"\n#include "social/Chat.h"\n' > "$tree/src/lobby/Toss.cpp"
printf '#include "lobby/Toss.h"\n' > "$tree/src/social/Chat.cpp"
printf '#include "lobby/Toss.h"\n#include "render/Window.h"\n' > "$tree/src/scenes/Build.cpp"
printf '#include "core/GS.h"\n' > "$tree/src/render/PlayerFigure.cpp"  # the one exempt file
printf '#include "nlohmann/json.hpp"\n' > "$tree/src/app/main.cpp"

if ! out=$("$script" "$tree" 2>&1); then fail "a tree of allowed includes was refused: $out"; fi

# The wrong way: the core reaching into the match, on its third line.
printf '#pragma once\n\n#include "match/engine/Ball.h"\n' > "$tree/src/core/Record.h"
if out=$("$script" "$tree" 2>&1); then fail "a core header including the match passed"; fi
grep -q 'src/core/Record.h:3: src/core/ may not include src/match/' <<<"$out" || fail "no file and line named: $out"

# The link may not reach a screen either, and every wrong include is listed, not only the first.
printf '#include "lobby/Toss.h"\n' > "$tree/src/net/Dispatch.cpp"
out=$("$script" "$tree" 2>&1)
grep -q 'src/net/Dispatch.cpp:1:' <<<"$out" || fail "the second wrong include is not listed: $out"
grep -q 'src/core/Record.h:3:' <<<"$out" || fail "the first wrong include is no longer listed: $out"

# The exemption is for that one file only.
printf '#include "core/GS.h"\n' > "$tree/src/render/Other.cpp"
out=$("$script" "$tree" 2>&1)
grep -q 'src/render/Other.cpp:1:' <<<"$out" || fail "the render exemption covers another file: $out"
grep -q 'PlayerFigure' <<<"$out" && fail "the exempt file was reported: $out"

# A new folder of src/ must get its row first.
rm "$tree"/src/core/Record.h "$tree"/src/net/Dispatch.cpp "$tree"/src/render/Other.cpp
mkdir -p "$tree/src/tools" && printf '#include "core/GS.h"\n' > "$tree/src/tools/Dump.cpp"
if out=$("$script" "$tree" 2>&1); then fail "a folder without a row passed"; fi
grep -q 'src/tools/' <<<"$out" || fail "the folder without a row is not named: $out"

[ $failures -eq 0 ] && echo "check-layers: all cases behave"
exit $((failures > 0))
