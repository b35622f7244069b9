'use strict';
// The game values of the live match: one row [key, default, rule] each (the rules are in ../values.js).
// They reach the handlers as deps.game.match.

const { rules } = require('../values');

const positiveList = (v, at) =>
    v.length > 0 && v.every((x) => Number.isSafeInteger(x) && x > 0) ? undefined : `${at} must hold whole numbers above 0`;
const names = (v, at) => (v.length > 0 && v.every((x) => typeof x === 'string' && x !== '') ? undefined : `${at} must hold names`);

module.exports = [
    // The bets offered by "BETLISTR", in coins; each tile's "iconId" is its index, capped at the last
    // of the lobby's coin pictures.
    ['match.bets', [100, 250, 500, 1000, 2500, 5000, 10000, 25000], positiveList],
    ['match.coinIcons', 6, rules.wholeAbove0],
    // The overs a live match may have.
    ['match.overs', [1, 3], positiveList],
    // A player left waiting this long without a partner plays a server robot (0: never).
    ['match.robotAfterMs', 10000, rules.whole],
    ['match.robotNames', ['Rahul', 'Steve', 'Imran', 'Joe', 'Kane', 'Faf', 'Babar', 'Rashid'], names],
    ['match.robotPicture', 'images/user_avatar/2.png', rules.any],
    // From "PD" to "TSR" (the opponent's picture and the bets fly in).
    ['match.tossDelayMs', 3000, rules.whole],
    // The toss caller's time to call and the toss winner's time to choose to bat or bowl; then the
    // server chooses for him. A robot's own choices come after robotThinkMs.
    ['match.tossCallMs', 12000, rules.wholeAbove0],
    ['match.batBowlMs', 15000, rules.wholeAbove0],
    ['match.robotThinkMs', 2000, rules.whole],
    // From "FINALTABLER" to "GCR", and from "GCR" to the first "timer" (scene load, fly-in, count-down).
    ['match.gcrDelayMs', 2000, rules.whole],
    ['match.firstBallDelayMs', 12000, rules.whole],
    // The first "timer" of the second innings, and the next ball after a rejoin, unless every player
    // said "RFNB" earlier. Each client says it once its innings card, count-down and new scene are
    // done, which on a slow device takes well over ten seconds: a ball sent before would be lost.
    ['match.inningsStartMs', 30000, rules.whole],
    ['match.rejoinBallMs', 6000, rules.whole],
    // Between balls: once one player said "RFNB", the next ball starts this long after at the latest;
    // when nobody says it, this long after "SLRR".
    ['match.readyWaitMs', 15000, rules.wholeAbove0],
    ['match.nextBallMs', 30000, rules.wholeAbove0],
    // The bowler's seconds for one ball ("time" of "timer"), and the grace before "TUT".
    ['match.ballSeconds', 15, rules.wholeAbove0],
    ['match.timeoutGraceMs', 2000, rules.whole],
    // A ball on its way ("TBTSO" or "TUT") that no client reports within this long is settled as a dot
    // ball; once one client reported, the other is waited for up to the ball's seconds.
    ['match.ballPlayMs', 45000, rules.wholeAbove0],
    // Time-outs of one bowler that lose him the match.
    ['match.maxTimeouts', 6, rules.wholeAbove0],
    // A player whose link dropped keeps his seat this long.
    ['match.pauseSeatMs', 60000, rules.wholeAbove0],
    // From the innings' last "SLRR" to "INC", and from "WD" to "HTHR".
    ['match.inningsCardMs', 2000, rules.whole],
    ['match.resultMs', 2000, rules.whole],
    // The rematch offer's window after "HTHR", and the pause before the rematch's "TSR".
    ['match.rematchWindowMs', 12000, rules.wholeAbove0],
    ['match.rematchStartMs', 5000, rules.whole],
    ['match.robotAcceptsRematch', true, rules.any],
];
