'use strict';
// Game values of the live match: bets, waits and time limits. `matchValues(patch)` overlays a patch
// (tests, an operator's file) on the defaults, refusing unknown keys and values of another kind.

const { ConfigError } = require('../config');

function defaultMatchValues() {
    return {
        // The bets offered by "BETLISTR", in coins; each tile's "iconId" is its index, capped at the
        // last coin picture the lobby has.
        bets: [100, 250, 500, 1000, 2500, 5000, 10000, 25000],
        coinIcons: 6,
        // Overs a live match may have.
        overs: [1, 3],
        // A player left waiting this long without a partner plays a server robot (0: never).
        robotAfterMs: 10000,
        robotNames: ['Rahul', 'Steve', 'Imran', 'Joe', 'Kane', 'Faf', 'Babar', 'Rashid'],
        robotPicture: 'images/user_avatar/2.png',
        // From "PD" to "TSR" (the opponent's picture and the bets fly in).
        tossDelayMs: 3000,
        // The toss caller's time to call, and the toss winner's time to choose to bat or bowl,
        // after which the server chooses for him.
        tossCallMs: 12000,
        batBowlMs: 15000,
        // A robot's own choices are made after this pause.
        robotThinkMs: 2000,
        // From "FINALTABLER" to "GCR", and from "GCR" to the first "timer" of the first innings.
        gcrDelayMs: 2000,
        firstBallDelayMs: 12000,
        // The first "timer" of the second innings, and the next ball after a rejoin, unless both
        // players said "RFNB" earlier.
        inningsStartMs: 9000,
        rejoinBallMs: 6000,
        // Between balls: when one player's "RFNB" came and the other's did not, the next ball
        // starts this long after the first one.
        readyWaitMs: 15000,
        // The bowler's seconds for one ball ("time" of "timer"), and the grace before "TUT".
        ballSeconds: 15,
        timeoutGraceMs: 2000,
        // Time-outs of one bowler that lose him the match.
        maxTimeouts: 6,
        // A player whose link dropped keeps his seat this long.
        pauseSeatMs: 60000,
        // From the innings' last "SLRR" to "INC", and from the deciding "SLRR" to "WD" and "HTHR".
        inningsCardMs: 2000,
        resultMs: 2000,
        // The rematch offer's window after "HTHR", and the pause before the rematch's "TSR".
        rematchWindowMs: 12000,
        rematchStartMs: 5000,
        robotAcceptsRematch: true,
    };
}

function kindOf(value) {
    if (value === null) return 'null';
    if (Array.isArray(value)) return 'array';
    return typeof value;
}

function matchValues(patch = {}) {
    const values = defaultMatchValues();
    for (const [key, value] of Object.entries(patch)) {
        if (!Object.hasOwn(values, key)) throw new ConfigError(`match values: unknown key ${key}`);
        if (kindOf(value) !== kindOf(values[key])) {
            throw new ConfigError(`match values: ${key} must be of kind ${kindOf(values[key])}, not ${kindOf(value)}`);
        }
        values[key] = value;
    }
    const ok = (list) => list.length > 0 && list.every((x) => Number.isSafeInteger(x) && x > 0);
    if (!ok(values.bets)) throw new ConfigError('match values: bets must be whole numbers above 0');
    if (!ok(values.overs)) throw new ConfigError('match values: overs must be whole numbers above 0');
    if (values.robotNames.length === 0) throw new ConfigError('match values: robotNames must not be empty');
    return values;
}

module.exports = { defaultMatchValues, matchValues };
