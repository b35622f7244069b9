'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');

const { startTestServer } = require('../test-support');
const { defaultGame } = require('../src/game');
const { ScriptedPlayer } = require('../test-support/scripted-player');
const { startLiveServer, newPlayer, runUntil, quiet, balance } = require('../test-support/live');

const VALUES = defaultGame().match;
const START = 5000; // the coins of a new account
const BET = 500;
const dot = { run: 0, extra: 'none', bye: 'none', wkt: 'none' };
const four = { run: 4, extra: 'none', bye: 'none', wkt: 'none' };
const bowled = { run: 0, extra: 'none', bye: 'none', wkt: 'w' };

let serial = 0;
const sno = (name) => `device-${name}-${++serial}-000000000000`;

// Two players who asked for the same super over, seated at one table. The first calls "head" and
// chooses to bat when he wins; both report the same verdicts ball by ball unless told otherwise.
async function pair(ts, a = {}, b = {}) {
    const p1 = await newPlayer(ts, sno('alpha'), { bet: BET, ...a });
    const p2 = await newPlayer(ts, sno('bravo'), { bet: BET, ...b });
    p1.play();
    await quiet([p1, p2]);
    p2.play();
    await quiet([p1, p2]);
    return [p1, p2];
}

// The result cards and the coins of a match that `winner` won for `reason`.
function assertWon(ts, winner, loser, reason) {
    assert.equal(winner.last('HTHR').type, 'win');
    assert.equal(winner.last('HTHR').reason, reason);
    if (loser.count('HTHR') > 0) {
        assert.equal(loser.last('HTHR').type, 'lose');
        assert.equal(loser.last('HTHR').reason, reason);
    }
    assert.equal(balance(ts, winner), START + BET);
    assert.equal(balance(ts, loser), START - BET);
}

// A new server on the stopped one's database, and `players` signed in to it again with their tokens
// ("RLR"), as their clients do once the server answers again.
async function restartWith(t, first, players) {
    const ts = await startTestServer({ dir: first.dir, tls: first.tls, clock: first.clock, game: { match: { robotAfterMs: 0 } } });
    t.after(async () => {
        ts.players.forEach((p) => p.close());
        await ts.close();
    });
    ts.players = [];
    const back = [];
    for (const old of players) {
        const p = new ScriptedPlayer({ ...old.o, url: ts.url, onEvent: undefined });
        p.id = old.id;
        p.tok = old.tok;
        await p.connect();
        p.resume();
        ts.players.push(p);
        back.push(p);
    }
    return { ts, back };
}

const codes = (player) => player.events.map((e) => e.en);
const dataOf = (player, code) => player.events.filter((e) => e.en === code).map((e) => e.data);
const movesOf = (ts, player) => ts.server.ledger.coinMoves(player.id).filter((m) => m.reason !== 'welcome');

test('a live super over between two players to its result', async (t) => {
    const ts = await startLiveServer();
    t.after(() => ts.close());
    // Whoever bats first scores 5 off six balls; the chase scores a four and then nothing.
    const first = [four, dot, dot, dot, dot, { run: 1, extra: 'none', bye: 'none', wkt: 'none' }];
    const chase = [four, dot, dot, dot, dot, dot];
    const [p1, p2] = await pair(ts, { balls: [...first, ...chase] }, { balls: [...first, ...chase] });
    await runUntil(ts, [p1, p2], () => p1.count('HTHR') && p2.count('HTHR'));

    // The lobby conversation, in order, with the keys the client reads.
    const lobby = codes(p1).filter((c) => ['PRR', 'PD', 'TSR', 'TSPR', 'FINALTABLER', 'GCR'].includes(c));
    assert.deepEqual(lobby, ['PRR', 'PD', 'TSR', 'TSPR', 'FINALTABLER', 'GCR']);
    const pd = p1.last('PD');
    assert.deepEqual(Object.keys(pd), ['tableId', 'compInfo', 'coins']);
    assert.equal(pd.coins, String(BET));
    assert.deepEqual(Object.keys(p1.last('TSR')), ['flag', 'ID', 'rUserId']);
    assert.deepEqual(p1.last('TSPR'), p2.last('TSPR'), 'both hear the same toss');
    assert.deepEqual(p1.last('FINALTABLER'), p2.last('FINALTABLER'));
    const gcr = p1.last('GCR');
    assert.deepEqual(Object.keys(gcr), ['gt', 'spinner', 'batting', 'bowling', 'tableId', 'userDetail', 'compUserDetail', 'is_robot', 'ROBOT_LEVEL']);
    assert.deepEqual(Object.keys(gcr.userDetail), ['id', 'ht', 'pdc', 'run', 'wic', 'six', 'four', 'ba', 'be', 'wp', 'nmp']);
    assert.equal(gcr.is_robot, 'false');
    assert.equal(gcr.tableId, pd.tableId);

    // Twelve balls, one "timer" and one "SLRR" each, "INC" between the innings.
    assert.equal(p1.count('timer'), 12);
    assert.equal(p1.count('SLRR'), 12);
    assert.equal(p2.count('SLRR'), 12);
    assert.equal(p1.count('INC'), 1);
    const timer = p1.last('timer');
    assert.deepEqual(Object.keys(timer), [
        'time', 'nbwr', 'nbs', 'slid', 'cgid', 'ksid', 'apid', 'bkid', 'ctid', 'ogid', 'egid', 'gtid', 'opid', 'bdid', 'lbid',
        'gt', 'ID', 'rUserId', '_ibf',
    ]);
    assert.equal(timer.rUserId, p2.id);
    const slrr = dataOf(p1, 'SLRR');
    assert.deepEqual(Object.keys(slrr[0]), ['liveScore', '_ilb', '_iic', 'run', 'extra', 'bye', 'wkt', 'spinner', 'nbwr', 'nbwrd']);
    assert.deepEqual(Object.keys(slrr[0].liveScore), ['live_score', 'live_wicket', 'live_over', 'live_overball', 'htk', 'fh', 'ball']);
    assert.deepEqual(slrr[1].liveScore.ball, ['4', '0']);
    assert.equal(slrr[5]._iic, true, 'the sixth ball ends the first innings');
    assert.equal(slrr[5].liveScore.live_score, 5);
    const inc = p1.last('INC');
    assert.deepEqual(Object.keys(inc), ['bowling', 'inningDt', 'btuuser', 'bouuser', 'ROBOT_LEVEL']);
    assert.deepEqual(inc.inningDt, { score: 5, wicket: 0, over: 1, overball: 0, rr: '5' });
    // The server's record of each ball, one "ball.end" line as it sent the verdict: the score after it.
    const ended = ts.log.lines.filter((l) => l.includes('ball.end'));
    assert.equal(ended.length, 12);
    assert.deepEqual(
        ended.map((l) => Number(/ score=(\d+)/.exec(l)[1])),
        slrr.map((v) => v.liveScore.live_score),
    );
    assert.ok(ended[11].includes('inning=2') && ended[5].includes('inning=1') && ended[0].includes('run=4'));

    // The side that batted first defends 5 against 4 and wins twice the bet; "WD" comes first.
    const winner = gcr.batting === p1.id ? p1 : p2;
    const loser = winner === p1 ? p2 : p1;
    const wonCard = winner.last('HTHR');
    assert.deepEqual(Object.keys(wonCard), ['dpf', 'tableId', 'gt', 'coins', 'reason', 'isBuddy', 'type', 'targetover', 'userInfo', 'compInfo']);
    assertWon(ts, winner, loser, '3');
    assert.equal(wonCard.tableId, gcr.tableId);
    assert.deepEqual(wonCard.userInfo, { un: winner.last('user_data').un, pp: 'images/user_avatar/1.png', score: 5, wicket: 0, over: 1, overball: 0, rr: '5' });
    assert.deepEqual(winner.last('WD'), { userId: winner.id });
    assert.ok(codes(loser).indexOf('WD') < codes(loser).indexOf('HTHR'));
    assert.deepEqual(movesOf(ts, winner).map((m) => [m.delta, m.reason.split(':')[0]]), [[-BET, 'bet'], [2 * BET, 'win']]);
    assert.deepEqual(movesOf(ts, loser).map((m) => [m.delta, m.reason.split(':')[0]]), [[-BET, 'bet']]);
});

test('the bets offered, a bet above the balance and a bet equal to it', async (t) => {
    const ts = await startLiveServer({ match: { bets: [100, 5000, 10000] } });
    t.after(() => ts.close());
    const p = await newPlayer(ts, sno('bets'));
    p.send('BETLIST', {});
    assert.deepEqual(await p.waitFor('BETLISTR'), { list: [{ iconId: 0, coins: '100' }, { iconId: 1, coins: '5000' }, { iconId: 2, coins: '10000' }] });
    p.o.bet = 10000;
    p.play();
    const nec = await p.waitFor('NEC');
    assert.equal(typeof nec.msg, 'string', 'NEC carries its text at the top level');
    assert.equal(p.count('PRR'), 0);
    p.o.bet = 5000;
    p.play();
    await p.waitFor('PRR');
    // A bet the server does not offer is not taken, whatever the client states.
    p.o.bet = 99999999;
    p.play();
    await quiet([p]);
    assert.equal(p.count('PRR'), 1);
    assert.equal(p.count('NEC'), 1);
    assert.ok(ts.log.lines.some((l) => l.includes('request.drop') && l.includes('bet not offered')));
});

test('a match against the server robot', async (t) => {
    const ts = await startLiveServer({ match: { robotAfterMs: 10000 } });
    t.after(() => ts.close());
    const p = await newPlayer(ts, sno('solo'), { bet: BET, balls: [four], rematch: true });
    p.play();
    await runUntil(ts, [p], () => p.count('PD') > 0);
    assert.equal(p.count('PD'), 1, 'a partner arrives once the wait is over');
    await runUntil(ts, [p], () => p.count('HTHR') > 0);
    const gcr = p.last('GCR');
    assert.equal(gcr.is_robot, 'true');
    assert.deepEqual(Object.keys(gcr.ROBOT_LEVEL), ['BD', 'SD']);
    assert.equal(gcr.ROBOT_LEVEL.BD.length, 3);
    assert.equal(gcr.ROBOT_LEVEL.SD.length, 7);
    // The client plays the robot's side; the server still runs every ball of both innings.
    assert.equal(p.count('timer'), 12);
    assert.equal(p.count('SLRR'), 12);
    // Both sides hit a four a ball: a tie, and the bet comes back.
    const card = p.last('HTHR');
    assert.equal(card.type, 'tie');
    assert.equal(balance(ts, p), START);
    // The robot takes the rematch: the same robot, straight to the toss, the bet held again.
    await runUntil(ts, [p], () => p.count('GCR') === 2);
    assert.equal(p.count('REMATCHR'), 1);
    const robotOf = (gcr) => (gcr.batting === p.id ? gcr.bowling : gcr.batting);
    assert.equal(robotOf(p.last('GCR')), robotOf(gcr));
    assert.equal(balance(ts, p), START - BET);
});

// A match whose clients lose their ends of the ball cycle: a delivered ball nobody reports, an "SLRR"
// nobody answers with "RFNB", a second innings nobody asks to start. Each step waits its limit and the
// match still plays out; before the limits, nothing moves on.
test('a ball nobody ends and a ball nobody asks for do not stand the match still', async (t) => {
    const ts = await startLiveServer();
    t.after(() => ts.close());
    const [p1, p2] = await pair(ts, { report: false, ready: false }, { report: false, ready: false });
    await runUntil(ts, [p1, p2], () => p1.count('timer') === 1);
    // The bowler bowled and stopped his clock; the ball is on its way and nobody reports its end.
    ts.advance(VALUES.ballPlayMs - 1000);
    await quiet([p1, p2]);
    assert.equal(p1.count('SLRR'), 0, 'the reports are waited for');
    await runUntil(ts, [p1, p2], () => p1.count('SLRR') === 1);
    assert.deepEqual(p1.last('SLRR').liveScore.ball, ['0'], 'settled as a dot ball');
    assert.deepEqual(p1.last('SLRR'), p2.last('SLRR'));
    // Nobody asks for the next ball: it comes when its limit is up.
    ts.advance(VALUES.nextBallMs - 1000);
    await quiet([p1, p2]);
    assert.equal(p1.count('timer'), 1);
    await runUntil(ts, [p1, p2], () => p1.count('timer') === 2);
    // The bowler let the second ball's time run out; nobody reports the server's delivery either.
    p1.o.bowl = false;
    p2.o.bowl = false;
    await runUntil(ts, [p1, p2], () => p1.count('TUT') === 1);
    p1.o.bowl = true;
    p2.o.bowl = true;
    await runUntil(ts, [p1, p2], () => p1.count('SLRR') === 2);
    await runUntil(ts, [p1, p2], () => p1.count('HTHR') && p2.count('HTHR'));
    assert.equal(p1.count('timer'), 12, 'both innings ran every ball');
    assert.equal(p1.count('SLRR'), 12);
    assert.equal(p1.count('INC'), 1);
    assert.equal(p1.last('HTHR').type, 'tie');
    assert.equal(ts.log.lines.filter((l) => l.includes('ball.settled')).length, 12);
    assert.ok(ts.log.lines.some((l) => l.includes('ball.unasked') && l.includes('ball=7')), 'the chase began unasked');
    assert.equal(balance(ts, p1), START);
    assert.equal(balance(ts, p2), START);
});

test('toss and bat-or-bowl are chosen for a player who does not choose in time', async (t) => {
    const ts = await startLiveServer();
    t.after(() => ts.close());
    const [p1, p2] = await pair(ts, { toss: null, choose: null }, { toss: null, choose: null });
    await runUntil(ts, [p1, p2], () => p1.count('GCR') > 0);
    const tspr = p1.last('TSPR');
    assert.equal(tspr.flag, '1');
    assert.ok([p1.id, p2.id].includes(tspr.ID));
    assert.equal(p1.last('FINALTABLER').ID, tspr.ID, 'the toss winner chose, by the server');
    assert.ok(['batting', 'bowling'].includes(p1.last('FINALTABLER').select));
    assert.ok(ts.log.lines.some((l) => l.includes('toss.call') && l.includes('how=auto')));
});

test('a bowler who lets his time run out', async (t) => {
    const ts = await startLiveServer();
    t.after(() => ts.close());
    // Nobody bowls in time: each ball is bowled by the server after "TUT", and the sixth time-out
    // of the first innings' bowler loses him the match.
    const [p1, p2] = await pair(ts, { bowl: false, balls: [dot] }, { bowl: false, balls: [dot] });
    await runUntil(ts, [p1, p2], () => p1.count('HTHR') && p2.count('HTHR'));
    const tut = p1.last('TUT');
    assert.deepEqual(Object.keys(tut), [
        'time', 'nbwr', 'nbs', 'slid', 'cgid', 'ksid', 'apid', 'bkid', 'ctid', 'ogid', 'egid', 'gtid', 'opid', 'bdid', 'lbid',
        'px', 'pz', 'f', 's', 'bs', 'gt', 'ID', 'rUserId', '_ibf',
    ]);
    assert.equal(p1.count('TUT'), 5, 'five time-outs are bowled by the server; the sixth ends the match');
    const bowler = p1.last('GCR').bowling === p1.id ? p1 : p2;
    const batter = bowler === p1 ? p2 : p1;
    assertWon(ts, batter, bowler, '1');
});

test('a player who leaves the match loses it', async (t) => {
    const ts = await startLiveServer();
    t.after(() => ts.close());
    const [p1, p2] = await pair(ts);
    await runUntil(ts, [p1, p2], () => p1.count('SLRR') >= 2);
    p2.send('PRC', { ID: p2.id, gt: 1 });
    p2.send('HOME', {});
    await runUntil(ts, [p1, p2], () => p1.count('HTHR') > 0);
    assert.equal(p2.count('PRCR'), 1);
    assert.equal(p2.last('user_data').coins, START - BET, 'the answer to "HOME" is the profile with the balance');
    assert.equal(p2.last('user_data').tok, undefined, 'and no new session token');
    assert.equal(p2.count('HTHR'), 0, 'the leaver is already in the lobby');
    assertWon(ts, p1, p2, '2');
});

test('rematch', async (t) => {
    const ts = await startLiveServer();
    t.after(() => ts.close());

    await t.test('accepted by both: a new table of the same bet, straight to the toss', async () => {
        // The rematch request states another bet; the new table keeps the old one.
        const [p1, p2] = await pair(ts, { rematch: true, balls: [four] }, { rematch: true, balls: [four] });
        await runUntil(ts, [p1, p2], () => p1.count('HTHR') && p2.count('HTHR'));
        const oldTable = p1.last('GCR').tableId;
        p1.o.bet = 4000;
        await runUntil(ts, [p1, p2], () => p1.count('GCR') === 2 && p2.count('GCR') === 2);
        assert.equal(p1.count('REMATCHR'), 1);
        assert.equal(p2.count('REMATCHR'), 1);
        assert.equal(p1.count('PD'), 1, 'no second "PD"');
        assert.equal(p1.count('TSR'), 2);
        assert.notEqual(p1.last('GCR').tableId, oldTable);
        assert.equal(p1.count('REMATCHC'), 0);
        // The tie gave both bets back; the new table holds them again.
        assert.equal(balance(ts, p1), START - BET);
        assert.equal(balance(ts, p2), START - BET);
        p1.send('PRC', { ID: p1.id, gt: 1 });
        await runUntil(ts, [p1, p2], () => p2.count('HTHR') === 2);
        p1.close();
        p2.close();
    });

    await t.test('refused: the player who asked hears "REMATCHC"', async () => {
        const [p1, p2] = await pair(ts, { rematch: true, balls: [four] }, { rematch: false, balls: [four] });
        await runUntil(ts, [p1, p2], () => p1.count('REMATCHC') > 0);
        assert.equal(p2.count('REMATCHR'), 1, 'the request reached the other player');
        assert.equal(p1.count('REMATCHR'), 0);
        assert.equal(p2.count('user_data'), 2, '"HOME" answered with the profile');
        p1.close();
        p2.close();
    });

    await t.test('unanswered: "REMATCHC" when the window closes', async () => {
        const [p1, p2] = await pair(ts, { rematch: true, balls: [four] }, { balls: [four] });
        await runUntil(ts, [p1, p2], () => p1.count('REMATCHC') > 0);
        assert.equal(p2.count('REMATCHC'), 0);
    });
});

test('a player who drops mid-ball and rejoins', async (t) => {
    const ts = await startLiveServer();
    t.after(() => ts.close());
    const [p1, p2] = await pair(ts, { balls: [four] }, { balls: [four] });
    // p2's link drops as the third ball starts, before he plays it.
    p2.o.onEvent = (e) => {
        if (e.en === 'timer' && p2.count('timer') === 3) {
            p2.paused = true;
            p2.close();
        }
    };
    await runUntil(ts, [p1, p2], () => p2.paused);
    await runUntil(ts, [p1], () => p1.count('SLRR') === 3);
    assert.equal(p1.count('timer'), 3, 'the next ball waits for the player who is away');

    const back = new ScriptedPlayer({ ...p2.o, onEvent: undefined });
    back.id = p2.id;
    back.tok = p2.tok;
    ts.players.push(back);
    await back.connect();
    back.resume();
    const rlrr = await back.waitFor('RLRR');
    assert.equal(back.last('user_data').rejoin, true, 'the profile tells the client to wait for "RLRR"');
    assert.deepEqual(Object.keys(rlrr), [
        'tableId', 'type', 'userInfo', 'compInfo', 'tsp', 'rmf', 'gt', 'cbc', 'tutdt', '_ibf', 'spinner', 'rejoin',
        'batting', 'bowling', 'field', 'is_robot', 'ROBOT_LEVEL', 'live_score', 'live_wicket', 'live_over', 'live_overball', 'fh', 'ball',
    ]);
    assert.deepEqual(Object.keys(rlrr.userInfo), ['un', 'pp', 'htba', 'pdc']);
    assert.equal(rlrr.tsp, false);
    assert.equal(rlrr.rejoin, true);
    assert.equal(rlrr.cbc, String(BET));
    assert.equal(rlrr.live_score, 12, 'the two balls played, and the third that p1 reported alone');
    assert.deepEqual(rlrr.ball, ['4', '4', '4']);
    await runUntil(ts, [p1, back], () => p1.count('HTHR') && back.count('HTHR'));
    assert.equal(p1.last('HTHR').type, 'tie');
    assert.equal(balance(ts, p1), START);
    assert.equal(balance(ts, back), START);
});

test('both players gone: the table ends without a result and both bets come back', async (t) => {
    const ts = await startLiveServer();
    t.after(() => ts.close());
    const [p1, p2] = await pair(ts);
    await runUntil(ts, [p1, p2], () => p1.count('SLRR') >= 1);
    p1.close();
    p2.close();
    await new Promise((resolve) => setTimeout(resolve, 50));
    ts.advance(VALUES.pauseSeatMs + 1);
    assert.equal(balance(ts, p1), START);
    assert.equal(balance(ts, p2), START);
    assert.deepEqual(movesOf(ts, p1).map((m) => m.reason.split(':')[0]), ['bet', 'refund']);
});

test('the server restarted mid-ball: both players rejoin and the match ends with the ledger balanced', async (t) => {
    const first = await startLiveServer();
    const [p1, p2] = await pair(first, { balls: [four, dot] }, { balls: [four, dot] });
    // Both stop answering as the fourth ball starts; the server goes down with that ball in flight.
    for (const p of [p1, p2]) {
        p.o.onEvent = (e) => {
            if (e.en === 'timer' && p.count('timer') === 4) p.paused = true;
        };
    }
    await runUntil(first, [p1, p2], () => p1.paused && p2.paused);
    const before = p1.last('SLRR').liveScore;
    await first.stop();

    const { ts, back } = await restartWith(t, first, [p1, p2]);
    assert.ok(ts.log.lines.some((l) => l.includes('table.restored')));
    const rlrr = await back[0].waitFor('RLRR');
    assert.equal(rlrr.live_score, before.live_score, 'the match resumes from its last completed ball');
    assert.equal(rlrr.live_overball, before.live_overball);
    await runUntil(ts, back, () => back[0].count('HTHR') && back[1].count('HTHR'));
    const results = back.map((p) => p.last('HTHR').type).sort();
    assert.ok(['lose,win', 'tie,tie'].includes(results.join(',')), results.join(','));
    const total = back.reduce((sum, p) => sum + balance(ts, p), 0);
    assert.equal(total, 2 * START, 'what one won the other lost');
    for (const p of back) {
        const moves = movesOf(ts, p).map((m) => m.reason.split(':')[0]);
        assert.equal(moves.filter((r) => r === 'bet').length, 1, 'one bet held per player');
        assert.ok(moves.filter((r) => r !== 'bet').length <= 1, 'paid at most once');
    }
});

// A table cut by a restart before its first ball cannot go on: it ends without a result, both bets come
// back on the ledger, and the players signing in again are not sent back to it.
test('a server restarted during the toss gives both bets back', async (t) => {
    const first = await startLiveServer();
    // Nobody calls the toss; the server's clock stands still, so it is not called for them either.
    const [p1, p2] = await pair(first, { toss: null }, { toss: null });
    first.advance(VALUES.tossDelayMs);
    await quiet([p1, p2]);
    assert.equal(p1.count('TSR'), 1);
    assert.equal(p1.count('GCR'), 0);
    assert.equal(balance(first, p1), START - BET);
    await first.stop();

    const { ts, back } = await restartWith(t, first, [p1, p2]);
    assert.ok(ts.log.lines.some((l) => l.includes('match.void') && l.includes('restart before play')));
    for (const p of back) {
        await p.waitFor('user_data');
        assert.equal(p.last('user_data').rejoin, false);
        assert.equal(p.count('RLRR'), 0);
        assert.equal(balance(ts, p), START);
        assert.deepEqual(movesOf(ts, p).map((m) => [m.delta, m.reason.split(':')[0]]), [[-BET, 'bet'], [BET, 'refund']]);
    }
});

// The server stopped in good order with a ball on its way keeps the table as of its last completed
// ball: that ball is bowled again after the restart, and what it had counted so far (a time-out, the
// ball's number) is not counted twice.
test('a server stopped after a time-out and before its verdict counts that time-out once', async (t) => {
    const first = await startLiveServer();
    const [p1, p2] = await pair(first, { bowl: false, balls: [dot] }, { bowl: false, balls: [dot] });
    for (const p of [p1, p2]) {
        p.o.onEvent = (e) => {
            if (e.en === 'TUT' && p.count('TUT') === 2) p.paused = true;
        };
    }
    await runUntil(first, [p1, p2], () => p1.paused && p2.paused);
    const counted = first.log.lines.filter((l) => l.includes('ball.timeout'));
    assert.ok(counted[counted.length - 1].includes('count=2'));
    await first.stop();

    const { ts, back } = await restartWith(t, first, [p1, p2]);
    await back[0].waitFor('RLRR');
    await runUntil(ts, back, () => ts.log.lines.some((l) => l.includes('ball.timeout')));
    const again = ts.log.lines.find((l) => l.includes('ball.timeout'));
    assert.ok(again.includes('count=2'), `the ball cut by the stop times out as the second again: ${again}`);
    const started = ts.log.lines.find((l) => l.includes('ball.start'));
    assert.ok(started.includes('ball=2'), started);
});

test('relay role checks', async (t) => {
    const ts = await startLiveServer();
    t.after(() => ts.close());
    const [p1, p2] = await pair(ts, { bowl: false, report: false }, { bowl: false, report: false });
    await runUntil(ts, [p1, p2], () => p1.count('timer') === 1);
    const bowler = p1.last('GCR').bowling === p1.id ? p1 : p2;
    const batter = bowler === p1 ? p2 : p1;
    const relayed = () => dataOf(p1, 'CLR').length;

    await t.test('a spoofed "ID" is overwritten, the copy reaches both members, the sender included', async () => {
        bowler.send('CLR', { ev: 'pMark', x: 0.5, z: -7, fw: 1, extraKey: 'x', ID: batter.id, gt: 3 });
        await quiet([p1, p2]);
        for (const p of [p1, p2]) assert.deepEqual(p.last('CLR'), { ev: 'pMark', x: 0.5, z: -7, fw: 1, ID: bowler.id, gt: 1 });
    });

    await t.test('steps from the wrong side, unknown events and bad fields are dropped with one log line', async () => {
        const cases = [
            [batter, { ev: 'pMark', x: 0, z: -8, fw: 1 }, 'not the bowler'],
            [batter, { ev: 'swing', typ: 1 }, 'not the bowler'],
            [bowler, { ev: 'HitShot', st: 1 }, 'not the batter'],
            [bowler, { ev: 'RS', R: 4, RC: 'RC' }, 'not the batter'],
            [batter, { ev: 'teleport' }, 'unknown event'],
            [bowler, { ev: 'swing', typ: 9 }, 'typ out of range'],
        ];
        for (const [who, data, reason] of cases) {
            const count = relayed();
            const lines = ts.log.lines.length;
            who.send('CLR', { ...data, ID: who.id, gt: 1 });
            await quiet([p1, p2]);
            assert.equal(relayed(), count, `${data.ev} from the wrong side is not passed on`);
            const logged = ts.log.lines.slice(lines).filter((l) => l.includes('relay.drop'));
            assert.equal(logged.length, 1);
            assert.ok(logged[0].includes(reason), logged[0]);
        }
        batter.send('CLR', { ev: 'HitShot', st: 1, a: 30, ID: batter.id, gt: 1 });
        await quiet([p1, p2]);
        assert.equal(p2.last('CLR').ev, 'HitShot', 'the batter\'s own outcome is passed on');
    });

    await t.test('the batting client\'s report decides; a disagreement is logged with the table', async () => {
        // A report before the ball was bowled is a late one of an earlier ball.
        batter.send('SLR', { gt: 1, extra: 'none', bye: 'none', run: 4, wkt: 'none', pt: 'bat', nbwr: 0, ID: batter.id });
        await quiet([p1, p2]);
        assert.ok(ts.log.lines.some((l) => l.includes('ball.drop') && l.includes('before the delivery')));
        bowler.send('TBTSO', { ID: bowler.id });
        batter.send('SLR', { gt: 1, extra: 'none', bye: 'none', run: 6, wkt: 'none', pt: 'bat', nbwr: 0, ID: batter.id });
        bowler.send('SLR', { gt: 1, extra: 'none', bye: 'none', run: 0, wkt: 'w', pt: 'ball', nbwr: 0, ID: bowler.id });
        await quiet([p1, p2]);
        for (const p of [p1, p2]) assert.equal(p.last('SLRR').liveScore.live_score, 6);
        assert.ok(ts.log.lines.some((l) => l.includes('ball.disagree') && l.includes(`table=${p1.last('GCR').tableId}`)));
    });

    await t.test('a missing report is waited for up to the ball\'s time, then the other holds', async () => {
        batter.send('RFNB', {});
        bowler.send('RFNB', {});
        await quiet([p1, p2]);
        assert.equal(p1.count('timer'), 2);
        bowler.send('TBTSO', { ID: bowler.id });
        bowler.send('SLR', { gt: 1, extra: 'wd', bye: 'none', run: 0, wkt: 'none', pt: 'ball', nbwr: 0, ID: bowler.id });
        await quiet([p1, p2]);
        assert.equal(p1.count('SLRR'), 1);
        ts.advance(VALUES.ballSeconds * 1000);
        await quiet([p1, p2]);
        assert.equal(p1.count('SLRR'), 2);
        assert.deepEqual(p1.last('SLRR').liveScore.ball, ['6', 'wd']);
    });

    await t.test('a client-stated amount is never credited', async () => {
        const coins = balance(ts, batter);
        batter.send('REMATCH', { rUserId: bowler.id, type: '1', gt: 1, coins: '1000000', ID: batter.id });
        batter.send('SLR', { gt: 1, extra: 'none', bye: 'none', run: 1000000, wkt: 'none', pt: 'bat', nbwr: 0, ID: batter.id });
        await quiet([p1, p2]);
        assert.equal(balance(ts, batter), coins);
        assert.equal(p1.count('SLRR'), 2, 'a report of runs the game does not have is dropped');
    });
});

test('a message for a table the player is not in changes nothing', async (t) => {
    const ts = await startLiveServer();
    t.after(() => ts.close());
    const [p1, p2] = await pair(ts, { bowl: false, report: false }, { bowl: false, report: false });
    await runUntil(ts, [p1, p2], () => p1.count('timer') === 1);
    const stranger = await newPlayer(ts, sno('stranger'));
    const seen = [p1.events.length, p2.events.length];
    const lines = ts.log.lines.length;
    const requests = [
        ['CLR', { ev: 'pMark', x: 0, z: -8, fw: 1, ID: p1.id, gt: 1 }],
        ['SLR', { gt: 1, extra: 'none', bye: 'none', run: 6, wkt: 'none', pt: 'bat', nbwr: 0, ID: p1.id }],
        ['TBTSO', { ID: p1.id }],
        ['RFNB', {}],
        ['TSP', { rUserId: p1.id, select: 'head', type: '1' }],
        ['FINALTABLE', { rUserId: p1.id, select: 'batting', type: '1' }],
        ['REMATCH', { rUserId: p1.id, type: '1', gt: 1, coins: '500', ID: p1.id }],
    ];
    for (const [code, data] of requests) stranger.send(code, data);
    await quiet([p1, p2, stranger]);
    assert.deepEqual([p1.events.length, p2.events.length], seen);
    assert.equal(ts.log.lines.slice(lines).filter((l) => l.includes('not at a table')).length, requests.length);
    assert.equal(balance(ts, stranger), START);
});
