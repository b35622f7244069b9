// The one writer of the global time scale during a match. Slow-motion effects (bowled, leg before, the end
// of a throw) ask for a scale; a local pause holds the scale at 0 and effects that end while it holds
// leave it paused. Training's deliberate freezes and the pause itself set the scale directly.
// Contract: main thread. The pause flag is process-wide; the match scene clears it when it is built.
#pragma once

class MatchTimeScale {
public:
    // An effect's scale: applied unless a local pause holds the game.
    static void SetEffect(float scale);
    // A local pause starts (scale 0) or ends (scale 1).
    static void SetPaused(bool paused);
    static bool IsPaused();
    // A direct write that is not an effect (Training's freezes, the end of a pause, automatic play).
    static void Set(float scale);
};
