'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');

const { startTestServer } = require('../test-support');
const { signedIn, until, reply, pending, batInnings } = require('../test-support/social');

const START = 5000; // a new account's coins
const BET = 500;
const movesOf = (ts, id) => ts.server.ledger.coinMoves(id).filter((m) => m.reason !== 'welcome');

test('two players: buddies, chat kept over a restart, a block stops the messages', async (t) => {
    let ts = await startTestServer();
    const { dir, tls } = ts;
    t.after(() => ts.close());
    const a = await signedIn(ts, 'a');
    const b = await signedIn(ts, 'b');

    a.client.send('BR', { rUserId: b.id });
    await reply(b.client, 'BRR');
    b.client.send('NL', {});
    assert.deepEqual((await reply(b.client, 'NLR')).map((r) => r._id), [a.id]);
    b.client.send('BA', { rUserId: a.id });
    assert.deepEqual(await reply(b.client, 'BAR'), { rUserId: a.id });
    assert.deepEqual(await reply(b.client, 'FCR'), { friend: '1' });
    assert.deepEqual(await reply(a.client, 'FCR'), { friend: '1' });
    a.client.send('BL', {});
    const buddies = await reply(a.client, 'BLR');
    assert.deepEqual(buddies.map((r) => [r._id, r._io]), [[b.id, 1]]);
    // A second answer to the same request finds none.
    b.client.send('BA', { rUserId: a.id });
    assert.deepEqual(await pending(b.client), []);

    // Live chat: the sender's echo, the partner's push and his inbox buzz, text passed on untouched.
    const text = 'Well%20played%21%20%3Cb%3E';
    a.client.socket.emit('chat', { en: 'SM', data: { rUserId: b.id, msg: text } });
    assert.deepEqual((await until(a.client, 'chat:SMR')).payload.data, { en: 'SMR', sender: a.id, type: 'sender', data: text });
    assert.deepEqual((await until(b.client, 'chat:SMR')).payload.data, { en: 'SMR', sender: a.id, type: 'receiver', data: text });
    await reply(b.client, 'IBC');
    b.client.socket.emit('chat', { en: 'SM', data: { rUserId: a.id, msg: 'thanks' } });
    await until(a.client, 'chat:SMR');

    // The history after a restart over the same database, newest first.
    await ts.stop();
    ts = await startTestServer({ dir, tls });
    const a2 = await ts.connect();
    a2.send('RLR', { UserId: a.id, tok: a.tok, det: 'android' });
    await reply(a2, 'user_data');
    const b2 = await ts.connect();
    b2.send('RLR', { UserId: b.id, tok: b.tok, det: 'android' });
    await reply(b2, 'user_data');
    // B has not read A's message: his badge comes with the sign-in.
    assert.deepEqual(await reply(b2, 'IBCU'), { inboxcount: '1' });
    a2.send('MESSAGE', { rUserId: b.id });
    const history = (await until(a2, 'MESSAGER')).message;
    assert.deepEqual(history.oppdata._id, b.id);
    assert.deepEqual(history.data, [{ to: a.id, msg: 'thanks' }, { to: b.id, msg: text }]);
    b2.send('INBOX', {});
    assert.deepEqual((await reply(b2, 'INBOXR')).map((r) => [r._id, r.flag]), [[a.id, '0']]);

    // A blocks B: the buddy pair is gone and B's messages no longer reach A.
    a2.send('BRB', { rUserId: b.id });
    assert.deepEqual(await reply(a2, 'BRBR'), { rUserId: b.id });
    await reply(b2, 'FCR');
    b2.socket.emit('chat', { en: 'SM', data: { rUserId: a.id, msg: 'hello?' } });
    assert.deepEqual(await pending(b2), []);
    assert.deepEqual((await pending(a2)).filter((c) => c !== 'FCR'), []);
    b2.send('BR', { rUserId: a.id });
    assert.deepEqual(await pending(a2), []);
    a2.send('BOL', {});
    assert.deepEqual((await reply(a2, 'BOLR')).map((r) => r._id), [b.id]);
    a2.send('INFO', { userId: b.id });
    const info = await reply(a2, 'INFOR');
    assert.deepEqual([info.AF, info.ME, info.BL, info.RE], ['false', 'false', 'false', 'true']);
    a2.send('UB', { rUserId: b.id });
    assert.deepEqual(await reply(a2, 'UBR'), { rUserId: b.id });
});

test('a turn-based challenge: both turns, the bets on the ledger, the result in both lists', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());
    const a = await signedIn(ts, 'a');
    const b = await signedIn(ts, 'b');

    // A challenges B for one over: A's bet is held and his innings starts.
    a.client.send('REMATCH', { rUserId: b.id, type: '1', coins: String(BET), gt: 2 });
    const gcr = await reply(a.client, 'GCR');
    assert.equal(gcr.gt, 2);
    assert.equal(gcr.ing, 'false');
    assert.equal(gcr.userDetail.id, a.id);
    assert.equal(gcr.compUserDetail.id, b.id);
    assert.equal(ts.server.ledger.balance(a.id), START - BET);
    const four = { run: 4 };
    const last = await batInnings(a.client, [four, {}, {}, {}, {}, {}]);
    assert.equal(last._iic, true);
    const first = await reply(a.client, 'HTHR');
    assert.equal(first.type, 'firstTurn');
    assert.equal(first.userInfo.score, 4);
    assert.equal(first.tableId, gcr.tableId);
    assert.deepEqual(await reply(b.client, 'CNC'), { mtc: '1', cptdc: '0', fmc: '0', dqc: '0', lqc: '0' });

    a.client.send('TT', {});
    assert.deepEqual((await reply(a.client, 'TTR')).list.map((r) => [r.rUserId, r.score, r.balls]), [[b.id, '4', 6]]);
    b.client.send('MT', {});
    const mine = (await reply(b.client, 'MTR')).list;
    assert.deepEqual(mine.map((r) => [r.tableId, r.rUserId, r.score, r.betcoins]), [[gcr.tableId, a.id, '4', String(BET)]]);
    // Only the challenged player plays the second turn.
    a.client.send('MTS', { tableId: gcr.tableId });
    assert.deepEqual(await pending(a.client), []);

    b.client.send('MTS', { tableId: gcr.tableId, ID: a.id });
    const chase = await reply(b.client, 'GCR');
    assert.equal(chase.ing, 'true');
    // The target: runs, wickets and whole overs, as integers.
    assert.deepEqual(chase.compUserDetail.result, { score: '4', wicket: '0', over: '1' });
    assert.equal(ts.server.ledger.balance(b.id), START - BET);
    await batInnings(b.client, [{ run: 1 }, {}, {}, {}, {}, {}]);
    const result = await reply(b.client, 'HTHR');
    assert.equal(result.type, 'lose');

    // The winner gets both bets, once.
    assert.equal(ts.server.ledger.balance(a.id), START + BET);
    assert.equal(ts.server.ledger.balance(b.id), START - BET);
    assert.deepEqual(movesOf(ts, a.id).map((m) => m.delta), [-BET, 2 * BET]);
    for (const [p, result] of [[a, 'win'], [b, 'win']]) {
        p.client.send('PLR', { gt: 2 });
        const rows = (await reply(p.client, 'PLRR')).list;
        assert.equal(rows.length, 1);
        assert.equal(rows[0].result, result);
        assert.equal(rows[0].resultId, a.id);
    }
    // The statistics follow the result.
    b.client.send('INFO', { userId: a.id });
    const info = await reply(b.client, 'INFOR');
    assert.deepEqual([info.run, info.win, info.nmp, info.four], ['4', '1', '1', '1']);
});

test('challenges refused: blocked, unknown bet, short of coins; a rejected challenge refunds', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());
    const a = await signedIn(ts, 'a');
    const b = await signedIn(ts, 'b');
    const c = await signedIn(ts, 'c');
    b.client.send('BRB', { rUserId: a.id });
    await reply(b.client, 'BRBR');
    for (const [to, coins] of [[b.id, String(BET)], [c.id, '123'], [a.id, String(BET)]]) {
        a.client.send('REMATCH', { rUserId: to, type: '1', coins, gt: 2 });
        assert.deepEqual(await pending(a.client), []);
    }
    a.client.send('REMATCH', { rUserId: c.id, type: '1', coins: '25000', gt: 2 });
    assert.equal((await until(a.client, 'NEC')).message.msg.length > 0, true);
    assert.equal(ts.server.ledger.balance(a.id), START);

    a.client.send('REMATCH', { rUserId: c.id, type: '1', coins: String(BET), gt: 2 });
    const gcr = await reply(a.client, 'GCR');
    await batInnings(a.client, [{}, {}, {}, {}, {}, {}]);
    await reply(a.client, 'HTHR');
    c.client.send('CAC', { tableId: gcr.tableId });
    assert.deepEqual(await reply(c.client, 'CACR'), { oppturn: 'false', tableId: gcr.tableId });
    assert.equal(ts.server.ledger.balance(a.id), START);
    a.client.send('PLR', { gt: 2 });
    const [row] = (await reply(a.client, 'PLRR')).list;
    assert.deepEqual([row.result, row.resultId], ['reject', c.id]);
});

test('a real-time challenge: both asked for it, both bat at once, each ball told to both', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());
    const a = await signedIn(ts, 'a');
    const b = await signedIn(ts, 'b');
    const ask = { type: '1', coins: String(BET), gt: 3 };
    a.client.send('REMATCH', { rUserId: b.id, ...ask });
    assert.deepEqual(await pending(a.client), []);
    assert.deepEqual(await pending(b.client), []);
    b.client.send('REMATCH', { rUserId: a.id, ...ask });
    const [ga, gb] = [await reply(a.client, 'GCR'), await reply(b.client, 'GCR')];
    assert.equal(ga.gt, 3);
    assert.equal(ga.tableId, gb.tableId);
    assert.equal(ts.server.ledger.balance(a.id), START - BET);
    assert.equal(ts.server.ledger.balance(b.id), START - BET);

    // One ball each: each "SLRR" reaches both players, naming whose innings it is.
    a.client.send('RFNB', {});
    await reply(a.client, 'timer');
    a.client.send('SLR', { gt: 3, extra: 'none', bye: 'none', wkt: 'none', run: 6 });
    const own = await reply(a.client, 'SLRR');
    assert.deepEqual([own.ID, own._iopic], [a.id, false]);
    const told = await reply(b.client, 'SLRR');
    assert.deepEqual([told.ID, told.liveScore.live_score], [a.id, 6]);

    // A finishes first and waits; B's last ball decides.
    for (let i = 0; i < 5; i++) {
        a.client.send('RFNB', {});
        await reply(a.client, 'timer');
        a.client.send('SLR', { gt: 3, extra: 'none', bye: 'none', wkt: 'none', run: 0 });
        await reply(a.client, 'SLRR');
    }
    assert.deepEqual((await pending(a.client)).filter((c) => c === 'HTHR'), []);
    const skipped = [];
    for (let i = 0; i < 6; i++) {
        b.client.send('RFNB', {});
        await until(b.client, 'timer', skipped);
        b.client.send('SLR', { gt: 3, extra: 'none', bye: 'none', wkt: 'none', run: i === 0 ? 4 : 0 });
        // B's own answers: A's innings is over already.
        assert.equal((await until(b.client, 'SLRR', skipped)).data._iopic, true);
    }
    const [ra, rb] = [await reply(a.client, 'HTHR'), await reply(b.client, 'HTHR')];
    assert.deepEqual([ra.gt, ra.type, ra.userInfo.score, ra.compInfo.score], [3, 'win', 6, 4]);
    assert.deepEqual([rb.type, rb.userInfo.score, rb.compInfo.score], ['lose', 4, 6]);
    assert.equal(ts.server.ledger.balance(a.id), START + BET);
    assert.equal(ts.server.ledger.balance(b.id), START - BET);
    b.client.send('PLR', { gt: 3 });
    const [row] = (await reply(b.client, 'PLRR')).list;
    assert.deepEqual([row.result, row.resultId, row.User_score, row.rUser_score], ['win', a.id, '4', '6']);
});

test('challenges from the matchmaking screen: a friend picked opens a turn-based one, an accepted request a real-time one', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());
    const a = await signedIn(ts, 'a');
    const b = await signedIn(ts, 'b');
    const c = await signedIn(ts, 'c');

    // Turn-based: the challenger's "AFPR" opens it at once; the friend hears of it when his turn comes.
    a.client.send('AFPR', { rUserId: b.id, type: '1', coins: String(BET), gt: 2 });
    const gcr = await reply(a.client, 'GCR');
    assert.deepEqual([gcr.gt, gcr.ing, gcr.userDetail.id, gcr.compUserDetail.id], [2, 'false', a.id, b.id]);
    assert.equal(ts.server.ledger.balance(a.id), START - BET);
    assert.deepEqual(await pending(b.client), []);

    // Real-time: a request for a bet that is not offered sends both back to the lobby, nothing held.
    const invite = (coins) => {
        b.client.send('FPR', { rUserId: c.id, type: '1', coins, gt: 3 });
        return reply(c.client, 'FPRR');
    };
    await invite('123');
    c.client.send('AFPR', { rUserId: b.id, type: '1', coins: '123', gt: 3 });
    await reply(b.client, 'PRCR');
    await reply(c.client, 'PRCR');
    assert.deepEqual([ts.server.ledger.balance(b.id), ts.server.ledger.balance(c.id)], [START, START]);
    // Accepted: both bets held, both bat at once at one table.
    assert.deepEqual((await invite(String(BET))).gt, '3');
    c.client.send('AFPR', { rUserId: b.id, type: '1', coins: String(BET), gt: 3 });
    const [gb, gc] = [await reply(b.client, 'GCR'), await reply(c.client, 'GCR')];
    assert.deepEqual([gb.gt, gc.gt, gb.tableId], [3, 3, gc.tableId]);
    assert.deepEqual([gb.userDetail.id, gc.userDetail.id], [b.id, c.id]);
    assert.deepEqual([ts.server.ledger.balance(b.id), ts.server.ledger.balance(c.id)], [START - BET, START - BET]);
});

test('a challenge innings cut by a restart ends where it stood; an unplayed challenge expires with a refund', async (t) => {
    let ts = await startTestServer();
    const { dir, tls } = ts;
    t.after(() => ts.close());
    const a = await signedIn(ts, 'a');
    const b = await signedIn(ts, 'b');
    a.client.send('REMATCH', { rUserId: b.id, type: '1', coins: String(BET), gt: 2 });
    const gcr = await reply(a.client, 'GCR');
    await batInnings(a.client, [{ run: 4 }, { run: 2 }]);
    await ts.stop();

    ts = await startTestServer({ dir, tls, clock: ts.clock });
    const b2 = await ts.connect();
    b2.send('RLR', { UserId: b.id, tok: b.tok, det: 'android' });
    await reply(b2, 'user_data');
    b2.send('MT', {});
    const [row] = (await reply(b2, 'MTR')).list;
    assert.deepEqual([row.tableId, row.score, row.balls, row.days], [gcr.tableId, '6', 2, '2']);
    assert.equal(ts.server.ledger.balance(a.id), START - BET);

    ts.advance(3 * 24 * 60 * 60 * 1000);
    b2.send('MT', {});
    assert.deepEqual((await reply(b2, 'MTR')).list, []);
    assert.equal(ts.server.ledger.balance(a.id), START);
    b2.send('MTS', { tableId: gcr.tableId });
    assert.deepEqual(await pending(b2), []);
    b2.send('PLR', { gt: 2 });
    assert.equal((await reply(b2, 'PLRR')).list[0].result, 'expired');
});

test('"PR" for a real-time challenge: a queue of its own per overs and bet, paired with a second player, never a robot', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());
    const [a, b, c, d] = [await signedIn(ts, 'a'), await signedIn(ts, 'b'), await signedIn(ts, 'c'), await signedIn(ts, 'd')];
    const search = (p, fields) => p.client.send('PR', { speed: 1, type: '1', coins: String(BET), gt: 3, ...fields });

    // A live searcher of the same overs and bet is not A's partner, nor is a robot after a while.
    search(d, { gt: 1 });
    await reply(d.client, 'PRR');
    search(a);
    await reply(a.client, 'PRR');
    assert.deepEqual(await pending(a.client), []);
    d.client.send('PRC', {});
    await reply(d.client, 'PRCR');
    ts.advance(60 * 1000);
    assert.deepEqual(await pending(a.client), []);
    // Another bet waits apart.
    search(c, { coins: '100' });
    await reply(c.client, 'PRR');
    assert.deepEqual(await pending(a.client), []);

    search(b);
    await reply(b.client, 'PRR');
    const [ga, gb] = [await reply(a.client, 'GCR'), await reply(b.client, 'GCR')];
    assert.deepEqual([ga.gt, gb.gt, ga.tableId], [3, 3, gb.tableId]);
    assert.deepEqual([ga.userDetail.id, ga.compUserDetail.id, gb.userDetail.id, gb.compUserDetail.id], [a.id, b.id, b.id, a.id]);
    assert.deepEqual([ts.server.ledger.balance(a.id), ts.server.ledger.balance(b.id)], [START - BET, START - BET]);
    assert.deepEqual([ts.server.ledger.balance(c.id), ts.server.ledger.balance(d.id)], [START, START]);
});

test('a real-time searcher who backs out or drops his link is not paired later, nor one with a player he blocked', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());
    const [a, b, c] = [await signedIn(ts, 'a'), await signedIn(ts, 'b'), await signedIn(ts, 'c')];
    const search = (p) => p.client.send('PR', { speed: 1, type: '3', coins: String(BET), gt: 3 });
    search(a);
    await reply(a.client, 'PRR');
    a.client.send('PRC', { gt: 3 });
    await reply(a.client, 'PRCR');
    search(b);
    await reply(b.client, 'PRR');
    b.client.close();
    await until(b.client, 'disconnect');
    // The link's end reaches the server before C asks.
    await pending(a.client);
    search(c);
    await reply(c.client, 'PRR');
    assert.deepEqual(await pending(c.client), []);
    assert.deepEqual(await pending(a.client), []);
    // Nor is a searcher paired with one who blocked him.
    const d = await signedIn(ts, 'd');
    d.client.send('BRB', { rUserId: c.id });
    await reply(d.client, 'BRBR');
    search(d);
    await reply(d.client, 'PRR');
    // Both still search.
    assert.deepEqual([await pending(c.client), await pending(d.client)], [[], []]);
    assert.deepEqual([a, b, c, d].map((p) => ts.server.ledger.balance(p.id)), [START, START, START, START]);
});

test('"PR" for a turn-based challenge opens one at once against a random player who is not blocked', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());
    const a = await signedIn(ts, 'a');
    const b = await signedIn(ts, 'b');
    const mute = await signedIn(ts, 'mute');
    const grumpy = await signedIn(ts, 'grumpy');
    // A blocked one player; another blocked A. Both signed in after B.
    a.client.send('BRB', { rUserId: mute.id });
    await reply(a.client, 'BRBR');
    grumpy.client.send('BRB', { rUserId: a.id });
    await reply(grumpy.client, 'BRBR');

    for (let round = 0; round < 3; round++) {
        a.client.send('PR', { speed: 1, type: '1', coins: String(BET), gt: 2 });
        await reply(a.client, 'PRR');
        const gcr = await reply(a.client, 'GCR');
        assert.deepEqual([gcr.gt, gcr.ing, gcr.userDetail.id, gcr.compUserDetail.id], [2, 'false', a.id, b.id]);
        await batInnings(a.client, Array(6).fill({ run: 0 }));
        await reply(a.client, 'HTHR');
    }
    assert.equal(ts.server.ledger.balance(a.id), START - 3 * BET);
    // Only the asker was told; B finds the challenges in his turn list.
    for (const p of [b, mute, grumpy]) assert.deepEqual((await pending(p.client)).filter((code) => code === 'GCR'), []);
    b.client.send('MT', {});
    assert.equal((await reply(b.client, 'MTR')).list.length, 3);
});

test('"PR" for a turn-based challenge with nobody to challenge, and a bet above the balance', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());
    const a = await signedIn(ts, 'a');
    a.client.send('PR', { speed: 1, type: '1', coins: String(BET), gt: 2 });
    await reply(a.client, 'PRR');
    await reply(a.client, 'PRCR');
    assert.equal(ts.server.ledger.balance(a.id), START);

    const b = await signedIn(ts, 'b');
    for (const gt of [2, 3]) {
        b.client.send('PR', { speed: 1, type: '1', coins: '10000', gt });
        assert.deepEqual(await pending(b.client), ['NEC']);
    }
    // Overs a challenge does not offer are dropped.
    b.client.send('PR', { speed: 1, type: '7', coins: String(BET), gt: 3 });
    assert.deepEqual(await pending(b.client), []);
    assert.equal(ts.server.ledger.balance(b.id), START);
});
