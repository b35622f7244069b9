'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');

const { startLiveServer, newPlayer, runUntil, quiet, balance } = require('../test-support/live');

const START = 5000; // the coins of a new account
const BET = 500;

// Two players who asked for the same super over, paired on one table.
async function pair(ts, a = {}, b = {}) {
    const p1 = await newPlayer(ts, `device-alpha-${Math.random()}`.padEnd(20, '0'), { bet: BET, ...a });
    const p2 = await newPlayer(ts, `device-bravo-${Math.random()}`.padEnd(20, '0'), { bet: BET, ...b });
    p1.play();
    await quiet([p1, p2]);
    p2.play();
    await quiet([p1, p2]);
    return [p1, p2];
}

test('a super over between two players to its result', async (t) => {
    const ts = await startLiveServer();
    t.after(() => ts.close());
    const [p1, p2] = await pair(ts);
    await runUntil(ts, [p1, p2], () => p1.count('HTHR') && p2.count('HTHR'));
    const r1 = p1.last('HTHR');
    const r2 = p2.last('HTHR');
    console.log(p1.events.map((e) => e.en).join(' '));
    console.log(JSON.stringify(r1), JSON.stringify(r2));
});
