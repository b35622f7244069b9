/*
 * Writes the global time scale around one pause flag, which SetPaused alone changes and SetEffect
 * alone obeys.
 */
#include "match/engine/MatchTimeScale.h"

#include "platform/time/Time.h"

namespace {
bool gPaused = false;
}  // namespace

void MatchTimeScale::SetEffect(float scale) {
    if (gPaused) return;
    platform::Time::SetTimeScale(scale);
}

void MatchTimeScale::SetPaused(bool paused) {
    gPaused = paused;
    // Resuming gives 1, whatever scale an effect had set before.
    platform::Time::SetTimeScale(paused ? 0.f : 1.f);
}

bool MatchTimeScale::IsPaused() {
    return gPaused;
}

void MatchTimeScale::Set(float scale) {
    platform::Time::SetTimeScale(scale);
}
