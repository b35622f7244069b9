'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');

const { startTestServer } = require('../test-support');
const { startLiveServer, newPlayer, runUntil, quiet } = require('../test-support/live');
const { signedIn, reply, pending } = require('../test-support/social');

// Requests each handler refuses: no reply, one log line naming the code and the reason.
test('refused social requests end with one log line and change nothing', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());
    const a = await signedIn(ts, 'a');
    const b = await signedIn(ts, 'b');
    const stranger = 'f'.repeat(24);
    const long = 'x'.repeat(501);
    const cases = [
        ['BR', { rUserId: a.id }, 'no such player'],
        ['BR', { rUserId: stranger }, 'no such player'],
        ['BA', { rUserId: b.id }, 'no request'],
        ['BRJ', { rUserId: b.id }, 'no request'],
        ['UB', { rUserId: b.id }, 'not blocked'],
        ['MESSAGE', { rUserId: stranger }, 'no such player'],
        ['INFO', { userId: stranger }, 'no such player'],
        ['CLAIM', { id: 'no-such-quest' }, 'no such quest'],
        ['MTS', { tableId: 'a'.repeat(24) }, 'not your turn'],
        ['CAC', { tableId: 'a'.repeat(24) }, 'no such challenge'],
        ['PCSAVE', { info: ['#1565C0'] }, 'info is not a list of texts'],
        ['QUESTS', { type: 'weekly' }, 'type has a bad form'],
        ['GLOBAL', { type: 'six' }, 'type has a bad form'],
        ['PLR', { gt: 9 }, 'gt out of range'],
        ['BR', { rUserId: '../x' }, 'rUserId has a bad form'],
    ];
    for (const [code, data, reason] of cases) {
        const before = ts.log.lines.length;
        a.client.send(code, data);
        assert.deepEqual(await pending(a.client), [], code);
        const lines = ts.log.lines.slice(before).filter((l) => l.includes(`code=${code}`));
        assert.equal(lines.length, 1, `${code}: ${reason}`);
        assert.match(lines[0], new RegExp(`reason="?${reason}`), code);
    }
    const chats = [
        [{ rUserId: b.id, msg: long }, 'message too long'],
        [{ rUserId: '', msg: 'hi' }, 'no such player'],
        [{ rUserId: a.id, msg: 'hi' }, 'no such player'],
    ];
    for (const [data, reason] of chats) {
        const before = ts.log.lines.length;
        a.client.socket.emit('chat', { en: 'SM', data });
        assert.deepEqual(await pending(a.client), []);
        assert.deepEqual(await pending(b.client), []);
        assert.match(ts.log.lines.slice(before).join('\n'), new RegExp(`code=SM reason="?${reason}`));
    }
    // "SM" is taken only on the chat channel, never inside the envelope.
    a.client.send('SM', { rUserId: b.id, msg: 'hi' });
    assert.deepEqual(await pending(b.client), []);
});

test('a live match feeds both players statistics and lifetime quests', async (t) => {
    const ts = await startLiveServer();
    t.after(() => ts.close());
    const six = { run: 6, extra: 'none', bye: 'none', wkt: 'none' };
    const dot = { run: 0, extra: 'none', bye: 'none', wkt: 'none' };
    const out = { run: 0, extra: 'none', bye: 'none', wkt: 'w' };
    const balls = [six, dot, dot, dot, dot, dot, out, out];
    const p1 = await newPlayer(ts, 'device-stats-one-000000000000', { bet: 500, balls });
    const p2 = await newPlayer(ts, 'device-stats-two-000000000000', { bet: 500, balls });
    p1.play();
    await quiet([p1, p2]);
    p2.play();
    await runUntil(ts, [p1, p2], () => p1.count('HTHR') && p2.count('HTHR'));
    const winner = p1.last('HTHR').type === 'win' ? p1 : p2;
    const loser = winner === p1 ? p2 : p1;
    const viewer = await signedIn(ts, 'viewer');
    viewer.client.send('INFO', { userId: winner.id });
    const w = await reply(viewer.client, 'INFOR');
    assert.deepEqual([w.run, w.six, w.win, w.nmp, w.wick, w.hro], ['6', '1', '1', '1', '2', '6']);
    viewer.client.send('INFO', { userId: loser.id });
    const l = await reply(viewer.client, 'INFOR');
    assert.deepEqual([l.run, l.six, l.win, l.nmp, l.wick], ['0', '0', '0', '1', '0']);
    viewer.client.send('GLOBAL', { type: 'run' });
    assert.equal((await reply(viewer.client, 'LBG'))[0]._id, winner.id);
    const counted = ts.server.database.db.prepare("SELECT count FROM social_quests WHERE user_id = ? AND quest_id = 'l-six'").get(winner.id);
    assert.equal(counted.count, 1);
});
