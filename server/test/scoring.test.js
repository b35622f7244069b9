'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');

const { newInnings, applyBall, readVerdict } = require('../src/match/scoring');

const ball = (run, extra = 'none', wkt = 'none', bye = 'none') => ({ run, extra, bye, wkt });

// Plays `balls` into a fresh innings and returns it with the last ball's account.
function play(balls, { overs = 1, target = null, bounces = [] } = {}) {
    const inn = newInnings('bat', 'bowl');
    let out;
    balls.forEach((b, i) => {
        out = applyBall(inn, b, { overs, target, oneBounce: bounces.includes(i) });
    });
    return { inn, out };
}

test('each ball counts runs, extras and wickets into the score and the over strip', () => {
    const cases = [
        ['runs', [ball(1), ball(4), ball(0)], { score: 5, wicket: 0, overball: 3, balls: ['1', '4', '0'] }],
        ['a wide is one run and no ball of the over', [ball(0, 'wd')], { score: 1, overball: 0, balls: ['wd'], fh: false }],
        ['a no-ball with runs, then a free hit', [ball(2, 'nb')], { score: 3, overball: 0, balls: ['2nb'], fh: true }],
        ['a free hit ends with the next legal ball', [ball(0, 'nb'), ball(1)], { score: 2, balls: ['nb', '1'], fh: false }],
        ['leg-byes carry their tag', [ball(2, 'none', 'none', 'legbye')], { score: 2, balls: ['2lb'] }],
        ['bowled scores nothing', [ball(4, 'none', 'w')], { score: 0, wicket: 1, balls: ['w'], htk: 1 }],
        ['a run-out keeps the runs completed and breaks the run of wickets', [ball(0, 'none', 'caught'), ball(1, 'none', 'runout')], { score: 1, wicket: 2, balls: ['w', '1w'], htk: 0 }],
        ['the sixth legal ball completes the over and empties the strip', [ball(1), ball(1), ball(1), ball(1), ball(1), ball(1)], { over: 1, overball: 0, balls: [], spinner: 1 }],
    ];
    for (const [name, balls, want] of cases) {
        const { inn } = play(balls);
        for (const [key, value] of Object.entries(want)) assert.deepEqual(inn[key], value, `${name}: ${key}`);
    }
});

test('the innings ends on its overs, its wickets or a chase passed', () => {
    assert.equal(play([ball(0), ball(0), ball(0), ball(0), ball(0)]).inn.done, false);
    assert.equal(play([ball(0), ball(0), ball(0), ball(0), ball(0), ball(0)]).inn.done, true);
    assert.equal(play([ball(0, 'none', 'w'), ball(0, 'none', 'lbw')]).inn.done, true, 'two wickets end a super over');
    assert.equal(play([ball(0, 'none', 'w'), ball(0, 'none', 'lbw')], { overs: 3 }).inn.done, false);
    assert.equal(play([ball(6)], { target: 6 }).inn.done, false, 'a level score is not passed');
    assert.equal(play([ball(6), ball(1)], { target: 6 }).inn.done, true);
});

test('the second one-bounce ball of an over is a no-ball on which only a run-out stands', () => {
    const { inn, out } = play([ball(0), ball(0, 'none', 'w')], { bounces: [0, 1] });
    assert.equal(out.verdict.extra, 'nb');
    assert.equal(out.verdict.wkt, 'none');
    assert.equal(inn.wicket, 0);
    assert.equal(inn.nbwr, 2);
});

test('a report of values the game does not know is no verdict', () => {
    for (const bad of [ball(5), ball(1, 'big'), ball(1, 'none', 'stumped'), ball(1, 'none', 'none', 'overthrow'), ball(-1)]) {
        assert.equal(readVerdict(bad), null, JSON.stringify(bad));
    }
    assert.deepEqual(readVerdict(ball(6)), ball(6));
});
