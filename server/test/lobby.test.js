'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');

const { startTestServer, httpsGet } = require('../test-support');

const HOUR_MS = 60 * 60 * 1000;
const DAY_MS = 24 * HOUR_MS;

// Signs a fresh guest in and takes the sign-in's three messages; returns the profile and the coin box.
async function guest(ts, sno) {
    const client = await ts.connect();
    const { user, box } = await client.signUpGuest(sno);
    return { client, user, box };
}

// The coins credited by each ledger row after the welcome coins.
const credits = (ts, id) => ts.server.ledger.coinMoves(id).slice(1).map((m) => [m.reason, m.delta]);

// Sends `code` and then a ping: resolves to every message that arrived before the pong.
async function ask(client, code, data) {
    client.send(code, data);
    return (await client.ping()).map((e) => [e.en, e.data]);
}

test('free coins', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());

    await t.test('the coin box counts from sign-in and pays once per period', async () => {
        const { client, user, box } = await guest(ts, 'device-lobby-box-00001');
        assert.deepEqual(box, { time: 3600, coins: 300 });

        assert.deepEqual(await ask(client, 'MB', { reset: false, res: 'add' }), [['MBR', { time: 3600, coins: 300 }]]);
        ts.clock.advance(HOUR_MS);
        assert.deepEqual(await ask(client, 'MB', { reset: false, res: 'add' }), [
            ['MBR', { time: 3600, coins: 300 }],
            ['updateCoins', { coins: 5300 }],
        ]);
        ts.clock.advance(10 * 1000);
        assert.deepEqual(await ask(client, 'MB', { reset: false, res: 'add' }), [['MBR', { time: 3590, coins: 300 }]]);
        assert.deepEqual(credits(ts, user.id), [['coin box', 300]]);

        // The next sign-in tells the time still left.
        const again = await ts.connect();
        assert.deepEqual((await again.signUpGuest('device-lobby-box-00001')).box, { time: 3590, coins: 300 });
        assert.deepEqual(await ask(again, 'MB', { reset: 'no' }), [], 'a malformed collect is dropped');
    });

    await t.test('reward values; a share pays once a day and the value then reads 0', async () => {
        const { client, user } = await guest(ts, 'device-lobby-share-001');
        assert.deepEqual(await ask(client, 'REWARDS', {}), [['REWARDSR', { video: '50', like: '100', share: '100', invite: '100' }]]);
        assert.deepEqual(await ask(client, 'GRWD', { type: 'share' }), [['GRWDR', { type: 'share' }], ['updateCoins', { coins: 5100 }]]);
        assert.deepEqual(await ask(client, 'GRWD', { type: 'share' }), [['GRWDR', { type: 'share' }]]);
        assert.equal((await ask(client, 'REWARDS', {}))[0][1].share, '0');
        ts.clock.advance(DAY_MS);
        assert.equal((await ask(client, 'GRWD', { type: 'share' })).length, 2, 'a new day, a new share');
        assert.deepEqual(await ask(client, 'GRWD', { type: 'invite' }), [], 'an unknown reward kind is dropped');
        assert.deepEqual(credits(ts, user.id), [['share', 100], ['share', 100]]);
    });

    await t.test('the page like pays once per account', async () => {
        const { client, user } = await guest(ts, 'device-lobby-like-0001');
        for (let i = 0; i < 3; i++) await ask(client, 'GRWD', { type: 'like' });
        assert.deepEqual(credits(ts, user.id), [['like', 100]]);
        assert.equal(ts.server.users.userById(user.id).fb_liked, 1);
    });

    await t.test('a video pays once per grant; grants are limited per day; the client total is not credited', async () => {
        const { client, user } = await guest(ts, 'device-lobby-video-001');
        assert.deepEqual(await ask(client, 'REWARD', { coin: 100000 }), [], 'no grant, no coins');
        assert.deepEqual(await ask(client, 'VTC', {}), [['VTCR', { flag: 'true' }]]);
        assert.deepEqual(await ask(client, 'REWARD', { coin: 100000 }), [['updateCoins', { coins: 5050 }]]);
        assert.deepEqual(await ask(client, 'REWARD', { coin: 100000 }), [], 'the grant is used up');
        for (let i = 0; i < 4; i++) await ask(client, 'VTC', {});
        assert.deepEqual(await ask(client, 'VTC', {}), [['VTCR', { flag: 'false' }]]);
        for (let i = 0; i < 6; i++) await ask(client, 'REWARD', { coin: 1 });
        assert.deepEqual(credits(ts, user.id), Array(5).fill(['video', 50]));
        assert.deepEqual(await ask(client, 'REWARD', { coin: 'lots' }), [], 'a malformed report is dropped');
    });

    await t.test('referral coins are paid on the next dashboard start only once', async () => {
        const { client, user } = await guest(ts, 'device-lobby-refer-001');
        assert.deepEqual(await ask(client, 'REFBAT', {}), [['REFBATR', { inf: 0 }]]);
        ts.server.domains.lobby.store.addReferral(user.id, 250);
        assert.deepEqual(await ask(client, 'REFBAT', {}), [['REFBATR', { inf: 250 }], ['updateCoins', { coins: 5250 }]]);
        assert.deepEqual(await ask(client, 'REFBAT', {}), [['REFBATR', { inf: 0 }]]);
        assert.deepEqual(credits(ts, user.id), [['referral', 250]]);
    });
});

test('invitation bonus', async (t) => {
    const ts = await startTestServer({ game: { lobby: { invitesPerDay: 6 }, config: { SHARE_COINS_BONUS: 100 } } });
    t.after(() => ts.close());
    // The header's report: the social SDK's raw result text; the invitation window's: {"to": its ids}.
    const header = (to, id) => ({ res: JSON.stringify({ request: '7310', to }), ID: id });
    const window = (to, id) => ({ res: { to }, ID: id });

    await t.test('each new invited friend pays the bonus, once per player', async () => {
        const { client, user } = await guest(ts, 'device-lobby-invite-01');
        assert.deepEqual(await ask(client, 'IF', header('1001,1002', user.id)), [['updateCoins', { coins: 5200 }]]);
        assert.deepEqual(await ask(client, 'IF', header(['1003'], user.id)), [['updateCoins', { coins: 5300 }]]);
        // Two dialogs' texts, joined with a comma and (by an older window) with nothing between them.
        assert.deepEqual(await ask(client, 'IF', window('1002,1004,1004', user.id)), [['updateCoins', { coins: 5400 }]]);
        assert.deepEqual(await ask(client, 'IF', window('1001,10021005', user.id)), [['updateCoins', { coins: 5500 }]]);
        assert.deepEqual(await ask(client, 'IF', window('1001,1003', user.id)), [], 'all invited before');
        ts.clock.advance(DAY_MS);
        assert.deepEqual(await ask(client, 'IF', header('1002, 1004', user.id)), [], 'nor paid on a later day');
        assert.deepEqual(credits(ts, user.id), [['invite', 200], ['invite', 100], ['invite', 100], ['invite', 100]]);

        // Another player inviting the same friends is paid for them.
        const other = await guest(ts, 'device-lobby-invite-02');
        assert.deepEqual(await ask(other.client, 'IF', window('1001', other.user.id)), [['updateCoins', { coins: 5100 }]]);
    });

    await t.test('a day pays at most its limit of friends; the next day pays again', async () => {
        const { client, user } = await guest(ts, 'device-lobby-invite-03');
        assert.deepEqual(await ask(client, 'IF', window('2001,2002,2003,2004', user.id)), [['updateCoins', { coins: 5400 }]]);
        assert.deepEqual(await ask(client, 'IF', window('2005,2006,2007,2008', user.id)), [['updateCoins', { coins: 5600 }]]);
        assert.deepEqual(await ask(client, 'IF', window('2009', user.id)), []);
        ts.clock.advance(DAY_MS);
        assert.deepEqual(await ask(client, 'IF', window('2007,2008,2009', user.id)), [['updateCoins', { coins: 5900 }]], 'the friends left over are paid the next day');
        assert.equal(ts.server.ledger.movedTotal(user.id), ts.server.ledger.balance(user.id));
    });

    await t.test('the bonus goes to the signed-in player, whatever "ID" the report names', async () => {
        const a = await guest(ts, 'device-lobby-invite-04');
        const b = await guest(ts, 'device-lobby-invite-05');
        assert.deepEqual(await ask(a.client, 'IF', window('3001', b.user.id)), [['updateCoins', { coins: 5100 }]]);
        assert.deepEqual(credits(ts, a.user.id), [['invite', 100]]);
        assert.deepEqual(credits(ts, b.user.id), []);
        assert.deepEqual(await b.client.ping(), []);
    });

    await t.test('a malformed report is refused with a log line and pays nothing', async () => {
        const { client, user } = await guest(ts, 'device-lobby-invite-06');
        const refused = [
            [{ ID: user.id }, 'res is not an object'],
            [{ res: 'not json', ID: user.id }, 'res not JSON'],
            [{ res: '[1,2]', ID: user.id }, 'res not a JSON object'],
            [{ res: 42 }, 'res is not an object'],
            [{ res: ['4001'] }, 'res is not an object'],
            [window(undefined, user.id), 'to is not a list of ids'],
            [window(4001, user.id), 'to is not a list of ids'],
            [header([4001], user.id), 'to is not a list of ids'],
            [window(' , ', user.id), 'no invited id'],
            [window('4001,../x', user.id), 'invited id has a bad form'],
            [header(['4001', 'a'.repeat(65)], user.id), 'invited id has a bad form'],
        ];
        for (const [data, reason] of refused) {
            assert.deepEqual(await ask(client, 'IF', data), [], JSON.stringify(data));
            assert.ok(ts.log.lines.some((l) => l.includes('request.drop') && l.includes('code=IF') && l.includes(reason)), reason);
        }
        assert.deepEqual(credits(ts, user.id), []);
        assert.deepEqual(await ask(client, 'IF', window('4001', user.id)), [['updateCoins', { coins: 5100 }]], 'the refused ids were not kept');
    });
});

test('switches, feedback and log-out', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());

    await t.test('batting hand and push notifications are stored and acknowledged with their value', async () => {
        const { client, user } = await guest(ts, 'device-lobby-hand-0001');
        assert.deepEqual(await ask(client, 'HT', { bat: 1 }), [['HTR', { bat: 1 }]]);
        assert.deepEqual(await ask(client, 'NOTIFICATION', { flag: false }), [['NOTIFICATIONR', { flag: false }]]);
        for (const bad of [{ bat: 2 }, { bat: '1' }, {}]) assert.deepEqual(await ask(client, 'HT', bad), []);
        assert.deepEqual(await ask(client, 'NOTIFICATION', { flag: 'false' }), []);
        const row = ts.server.users.userById(user.id);
        assert.equal(row.hand, 1);
        assert.equal(row.push_flag, 0);
        const again = await ts.connect();
        const { user: back } = await again.signUpGuest('device-lobby-hand-0001');
        assert.equal(back.ht, 1);
        assert.equal(back.pushflag, false);
    });

    await t.test('feedback and reports are kept; bad ones are refused', async () => {
        const { client, user } = await guest(ts, 'device-lobby-feed-0001');
        const other = await guest(ts, 'device-lobby-feed-0002');
        const base = { username: 'me', email: 'a@b.co', message: 'Great game#@#more overs', type: 'FEEDBACK', det: 'android' };
        const refused = [
            { ...base, email: 'not-an-address' },
            { ...base, message: ' ' },
            { ...base, type: 'PRAISE' },
            { ...base, type: 'REPORT' },
            { ...base, type: 'REPORT', rUserID: 'nobody-here' },
        ];
        for (const data of refused) assert.deepEqual(await ask(client, 'FEEDBACK', data), [], JSON.stringify(data));
        assert.deepEqual(await ask(client, 'FEEDBACK', base), [['FEEDBACKR', { flag: 'true' }]]);
        assert.deepEqual(await ask(client, 'FEEDBACK', { ...base, type: 'REPORT', message: 'Abusing', rUserID: other.user.id }), [
            ['FEEDBACKR', { flag: 'true' }],
        ]);
        assert.deepEqual(
            ts.server.domains.lobby.store.feedbackOf(user.id).map((f) => [f.type, f.message, f.about_user]),
            [['FEEDBACK', 'Great game#@#more overs', null], ['REPORT', 'Abusing', other.user.id]],
        );
        assert.equal(ts.server.users.userById(user.id).feedback_sent, 1);
    });

    await t.test('log-out forgets the session: the socket acts for nobody and the token no longer resumes', async () => {
        const { client, user } = await guest(ts, 'device-lobby-out-00001');
        assert.deepEqual(await ask(client, 'LOGOUT', {}), []);
        assert.deepEqual(await ask(client, 'REWARDS', {}), [['RC', {}]]);
        const again = await ts.connect();
        again.send('RLR', { UserId: user.id, tok: user.tok, det: 'android' });
        assert.equal((await again.next()).en, 'AnotherLogin');
    });

    await t.test('leaving the game, lost local matches and reports are accepted', async () => {
        const { client } = await guest(ts, 'device-lobby-misc-0001');
        assert.deepEqual(await ask(client, 'BCTP', {}), []);
        assert.deepEqual(await ask(client, 'OFG', { bat: 3 }), []);
        assert.deepEqual(await ask(client, 'TRACKREPO', { gt: 4, start: 1, comp: 0, exit: 0, over: 1, autoplay: 0, res: '' }), []);
        assert.ok(ts.log.lines.some((l) => /lobby\.lost_local .*overs=3/.test(l)));
        assert.ok(ts.log.lines.some((l) => /track .*gt=4 start=1/.test(l)));
    });
});

test('friend play requests', async (t) => {
    const ts = await startTestServer({ game: { lobby: { playRequestSeconds: 20 } } });
    t.after(() => ts.close());
    const a = await guest(ts, 'device-lobby-play-000a');
    const b = await guest(ts, 'device-lobby-play-000b');
    const request = (to, extra = {}) => ({ rUserId: to, speed: 1, type: '1', coins: '500', gt: 1, ...extra });

    await t.test('the online friends list answers even when empty', async () => {
        assert.deepEqual(await ask(a.client, 'HSFC', { coins: '500', gt: 1 }), [['OFL', { list: [] }]]);
    });

    await t.test('asking, inviting and refusing', async () => {
        assert.deepEqual(await ask(a.client, 'FR', request(b.user.id)), [['FRR', {}]]);
        assert.deepEqual(await ask(a.client, 'FPR', request(b.user.id)), []);
        assert.deepEqual(await b.client.expect('FPRR'), {
            comp: { _id: a.user.id, pp: a.user.pp, un: a.user.un },
            gt: '1',
            type: '1',
            coins: '500',
        });
        assert.deepEqual(await ask(a.client, 'FR', request(b.user.id)), [['BFRR', { ID: b.user.id, type: '1' }]], 'busy with a request');
        assert.deepEqual(await ask(b.client, 'CFPR', { rUserId: a.user.id, type: '1', gt: 1 }), []);
        assert.deepEqual(await a.client.expect('CFPRR'), { cancel: true, type: '1' });
        assert.deepEqual(await ask(b.client, 'CFPR', { rUserId: a.user.id, type: '1', gt: 1 }), [], 'nothing left to refuse');
    });

    await t.test('an accepted request goes to matchmaking with the inviter\'s bet', async () => {
        const started = [];
        ts.server.domains.lobby.setMatchmaking({ startFriendMatch: (r) => started.push(r) });
        // (A real-time challenge's request goes to the challenges instead: see social.test.js.)
        await ask(a.client, 'FPR', request(b.user.id, { type: '3', coins: '700', gt: 1 }));
        await b.client.expect('FPRR');
        await ask(b.client, 'AFPR', request(a.user.id, { coins: '1', type: '1', gt: 1 }));
        assert.deepEqual(
            started.map((r) => [r.from, r.to, r.gt, r.overs, r.bet]),
            [[a.user.id, b.user.id, 1, '3', '700']],
        );
        assert.equal(ts.server.domains.lobby.pendingFor(b.user.id), undefined);
    });

    await t.test('an accept without the coins is refused for both', async () => {
        await ask(a.client, 'FPR', request(b.user.id, { coins: '5000' }));
        await b.client.expect('FPRR');
        ts.server.ledger.moveCoins(b.user.id, -1000, 'test');
        const replies = await ask(b.client, 'AFPR', request(a.user.id, { coins: '5000' }));
        assert.equal(replies[0][0], 'NEC');
        assert.deepEqual(await a.client.expect('CFPRR'), { cancel: true, type: '1' });
    });

    await t.test('a request nobody answers is withdrawn after its time', async () => {
        await ask(a.client, 'FPR', request(b.user.id));
        await b.client.expect('FPRR');
        ts.clock.advance(19 * 1000);
        ts.server.domains.lobby.sweep();
        assert.deepEqual(await a.client.ping(), []);
        ts.clock.advance(1000);
        ts.server.domains.lobby.sweep();
        assert.deepEqual(await a.client.expect('CFPRR'), { cancel: true, type: '1' });
        assert.deepEqual(await ask(b.client, 'AFPR', request(a.user.id)), [], 'too late to accept');
    });

    await t.test('invitations the server refuses', async () => {
        const offline = await guest(ts, 'device-lobby-play-000c');
        offline.client.close();
        await new Promise((r) => setTimeout(r, 50));
        assert.deepEqual(await ask(a.client, 'FR', request(offline.user.id)), [['BFRR', { ID: offline.user.id, type: '1' }]]);
        assert.deepEqual(await ask(a.client, 'FR', request(a.user.id)), [['BFRR', { ID: a.user.id, type: '1' }]]);
        assert.equal((await ask(a.client, 'FPR', request(b.user.id, { coins: '999999999' })))[0][0], 'NEC');
        for (const bad of [{ type: '5' }, { coins: '-5' }, { gt: 4 }, { rUserId: '../x' }]) {
            assert.deepEqual(await ask(a.client, 'FPR', request(b.user.id, bad)), [], JSON.stringify(bad));
        }
        assert.deepEqual(await b.client.ping(), [], 'no card reached the friend');
    });

    await t.test('an inviter who goes away withdraws his request', async () => {
        const c = await guest(ts, 'device-lobby-play-000d');
        await ask(c.client, 'FPR', request(b.user.id));
        await b.client.expect('FPRR');
        c.client.close();
        assert.deepEqual(await b.client.expect('CFPRR'), { cancel: false, type: '1' });
    });
});

// Reads past the pushes a test does not look at up to the reply `code`; returns its data.
async function replyOf(client, code) {
    for (;;) {
        const event = await client.next();
        if (event.kind === 'res' && event.en === code) return event.data;
    }
}

test('friend play requests between buddies, to the table', async (t) => {
    const ts = await startTestServer({ game: { match: { tossDelayMs: 0 } } });
    t.after(() => ts.close());
    const a = await guest(ts, 'device-lobby-buddy-00a');
    const b = await guest(ts, 'device-lobby-buddy-00b');
    const c = await guest(ts, 'device-lobby-buddy-00c');
    const request = (to, extra = {}) => ({ rUserId: to, speed: 1, type: '1', coins: '500', gt: 1, ...extra });

    await t.test('the online friends are the buddies who are online', async () => {
        assert.deepEqual(await ask(a.client, 'HSFC', { coins: '500', gt: 1 }), [['OFL', { list: [] }]]);
        await ask(a.client, 'BR', { rUserId: b.user.id });
        await ask(b.client, 'BR', { rUserId: a.user.id }); // both asked: buddies
        await ask(a.client, 'BR', { rUserId: c.user.id }); // asked only
        const [[code, { list }]] = (await ask(a.client, 'HSFC', { coins: '500', gt: 1 })).filter(([en]) => en === 'OFL');
        assert.equal(code, 'OFL');
        assert.deepEqual(list, [{ un: b.user.un, id: b.user.id, pp: b.user.pp }]);
    });

    await t.test('a blocked player cannot be invited', async () => {
        await ask(c.client, 'BRB', { rUserId: a.user.id });
        assert.deepEqual(await ask(a.client, 'FR', request(c.user.id)), [['BFRR', { ID: c.user.id, type: '1' }]]);
        assert.deepEqual(await ask(a.client, 'FPR', request(c.user.id)), [['BFRR', { ID: c.user.id, type: '1' }]]);
        assert.deepEqual(await c.client.ping(), [], 'no card reached him');
    });

    await t.test('an accepted live request seats both at a table of the inviter\'s overs and bet', async () => {
        assert.deepEqual(await ask(a.client, 'FR', request(b.user.id)), [['FRR', {}]]);
        await ask(a.client, 'FPR', request(b.user.id));
        await replyOf(b.client, 'FPRR');
        b.client.send('AFPR', request(a.user.id, { coins: '1' }));
        const toA = await replyOf(a.client, 'PD');
        const toB = await replyOf(b.client, 'PD');
        assert.deepEqual(toA.compInfo, { pp: b.user.pp, un: b.user.un });
        assert.deepEqual(toB.compInfo, { pp: a.user.pp, un: a.user.un });
        assert.equal(toA.coins, '500');
        assert.equal(toA.tableId, toB.tableId);
        assert.equal((await replyOf(a.client, 'TSR')).flag !== undefined, true);
        // Both are at that table now: a third player finds the friend busy.
        assert.deepEqual(await ask(c.client, 'UB', { rUserId: a.user.id }), [['UBR', { rUserId: a.user.id }]]);
        assert.deepEqual(await ask(c.client, 'FR', request(b.user.id)), [['BFRR', { ID: b.user.id, type: '1' }]]);
    });
});

test('pushes and web pages of the lobby', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());

    await t.test('maintenance notice and network error reach the player', async () => {
        const { client, user } = await guest(ts, 'device-lobby-push-0001');
        ts.server.domains.lobby.announceMaintenance(120, [user.id]);
        assert.deepEqual(await client.expect('Mmn'), { StartAfter: 120 });
        ts.server.domains.lobby.reportNetworkError(user.id, user.id, 1);
        assert.deepEqual(await client.expect('NWCR'), { ID: user.id, flag: '1' });
    });

    await t.test('the more-games list points at pictures this server serves', async () => {
        const list = await httpsGet(`${ts.url}/more-games`, ts.ca);
        assert.equal(list.status, 200);
        const { games } = JSON.parse(list.text);
        assert.equal(games.length, 3);
        for (const game of games) {
            assert.ok(game.n && game.pn);
            const icon = await httpsGet(game.i, ts.ca);
            assert.equal(icon.status, 200, game.i);
            assert.equal(icon.headers['content-type'], 'image/png');
        }
        const avatar = await httpsGet(`${ts.url}/storage/images/user_avatar/19.png`, ts.ca);
        assert.equal(avatar.status, 200);
    });

    await t.test('only pictures inside the storage folder are served', async () => {
        for (const bad of ['/storage/../cricket.db', '/storage/%2e%2e/cricket.db', '/storage/images/', '/storage/.hidden.png', '/storage/x.txt', '/storage/a/../../envelope.key']) {
            assert.equal((await httpsGet(`${ts.url}${bad}`, ts.ca)).status, 404, bad);
        }
    });
});

test('an accepted play request of a game type other than the live match is refused, not seated', () => {
    const { createMatchmaking } = require('../src/lobby/matchmaking');
    const logged = [];
    const sent = [];
    let opened = 0;
    const match = {
        setRematch() {},
        tableOf: () => null,
        openTable() {
            opened += 1;
            return { short: null, humans: [], other: () => ({}), send() {}, beginToss() {} };
        },
        reach: { sendTo: (id, code) => sent.push([id, code]) },
    };
    const matchmaking = createMatchmaking({
        users: {},
        values: { overs: [1, 3], bets: [500] },
        log: { info: (event, fields) => logged.push([event, fields]) },
        timers: {},
        match,
        profile: () => ({}),
        social: () => ({}),
        challengeOvers: [1],
    });
    for (const gt of [2, 3, 0, '1', undefined]) {
        logged.length = 0;
        sent.length = 0;
        matchmaking.startFriendMatch({ from: 'a', to: 'b', gt, overs: '1', bet: '500' });
        assert.deepEqual(logged, [['play.refused', { from: 'a', to: 'b', reason: 'unknown game type', gt }]], String(gt));
        assert.deepEqual(sent, [['a', 'PRCR'], ['b', 'PRCR']], `both back to the lobby (gt ${gt})`);
    }
    assert.equal(opened, 0, 'no table was opened');
    matchmaking.startFriendMatch({ from: 'a', to: 'b', gt: 1, overs: '1', bet: '500' });
    assert.equal(opened, 1, 'a live one is seated');
    assert.deepEqual(logged.at(-1), ['play.accepted', { from: 'a', to: 'b', gt: 1 }]);
});
