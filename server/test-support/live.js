'use strict';
// Test support for the live match: scripted players on a test server, and a driver that lets the
// network go quiet before it moves the server's frozen clock, so every wait of the server is taken
// in order and no test depends on real time.

const { startTestServer } = require('./index');
const { ScriptedPlayer } = require('./scripted-player');

// Waits the real server out: pings every player until a whole round passes without a request.
async function quiet(players) {
    for (;;) {
        const before = players.reduce((n, p) => n + p.sent.length, 0);
        for (const p of players) if (p.socket && p.socket.connected) await p.ping();
        const after = players.reduce((n, p) => n + p.sent.length, 0);
        if (after === before) return;
    }
}

// Advances the clock by `stepMs` at a time until `condition()` holds (at most `maxMs` of game time).
async function runUntil(ts, players, condition, { stepMs = 500, maxMs = 15 * 60 * 1000 } = {}) {
    await quiet(players);
    for (let t = 0; !condition(); t += stepMs) {
        if (t > maxMs) throw new Error('the match did not reach the expected point');
        ts.advance(stepMs);
        await quiet(players);
    }
}

async function newPlayer(ts, sno, options = {}) {
    const player = new ScriptedPlayer({ url: ts.url, envelope: ts.envelope, ca: ts.ca, sno, ...options });
    await player.connect();
    await player.signUp();
    ts.players = ts.players || [];
    ts.players.push(player);
    return player;
}

async function startLiveServer(options = {}) {
    const { match = {}, ...rest } = options;
    const ts = await startTestServer({ ...rest, game: { ...(rest.game || {}), match: { robotAfterMs: 0, ...match } } });
    const close = ts.close.bind(ts);
    ts.close = async () => {
        (ts.players || []).forEach((p) => p.close());
        await close();
    };
    return ts;
}

const balance = (ts, player) => ts.server.ledger.balance(player.id);

module.exports = { quiet, runUntil, newPlayer, startLiveServer, balance };
