'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const https = require('node:https');

const { startTestServer, tempDir, makeCertificate } = require('../test-support');
const { createHttpHandler } = require('../src/http');
const { loadGame } = require('../src/game');
const { accountOf } = require('../src/session/devgraph');

const USER_DATA_KEYS = [
    'ult', 'id', 'un', 'pp', 'coins', 'run', 'noticount', 'inboxcount', 'ht', 'rfl', 'friend',
    'rateus', 'feedback', 'rejoin', 'fblike', 'pdc', 'pushflag', 'tok',
];
const CONFIG_KEYS = [
    'rdc', 'S3_URL', 'COINS_COLLECT_TIMER', 'COINS_COLLECT_COUNT', 'SHARE_COINS_BONUS', 'TIME_INTERVAL_COINS',
    'SIX_PROB', 'FBLIKE', 'FBShareBanner', 'MOREAPP_IOS', 'MOREAPP_ANDROID', 'SD_ARRAY', 'BD_ARRAY',
    'ADD_FLAG', 'ADD_POSSIBILITY',
];
const DAY_MS = 24 * 60 * 60 * 1000;

test('guest sign-in', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());

    await t.test('GuestSignup answers user_data with a session token, then config', async () => {
        const client = await ts.connect();
        const { user, config } = await client.signUpGuest('device-guest-one-0001');
        assert.deepEqual(Object.keys(user), USER_DATA_KEYS);
        assert.equal(user.ult, 'guest');
        assert.match(user.id, /^[0-9a-f]{24}$/);
        assert.match(user.un, /^Guest\d{5}$/);
        assert.equal(user.coins, 5000);
        assert.equal(user.rejoin, false);
        assert.equal(user.pdc.length, 5);
        assert.match(user.tok, /^[A-Za-z0-9_-]{43}$/);
        assert.equal(user.rfl.includes(user.id), true);

        assert.deepEqual(Object.keys(config), CONFIG_KEYS);
        assert.equal(config.S3_URL, `https://127.0.0.1:${ts.port}/storage/`);
        assert.ok(config.rdc.length >= 1 && config.rdc.every((kit) => kit.length >= 5));
        assert.ok(config.SD_ARRAY.length >= 5 && config.SD_ARRAY.every((row) => row.length === 7));
        assert.ok(config.BD_ARRAY.length >= 5 && config.BD_ARRAY.every((row) => row.length === 3));
        client.close();
    });

    await t.test('the same device id signs in to the same account with a fresh token; another device gets another', async () => {
        const first = await ts.connect();
        const a = (await first.signUpGuest('device-guest-two-0002')).user;
        first.close();
        const second = await ts.connect();
        const b = (await second.signUpGuest('device-guest-two-0002')).user;
        const c = (await (await ts.connect()).signUpGuest('device-guest-three-03')).user;
        assert.equal(b.id, a.id);
        assert.notEqual(b.tok, a.tok);
        assert.notEqual(c.id, a.id);
    });

    await t.test('the device id and the token are not stored in clear', async () => {
        const client = await ts.connect();
        const { user } = await client.signUpGuest('device-guest-secret-04');
        const rows = JSON.stringify([
            ...ts.server.database.db.prepare('SELECT * FROM users').all(),
            ...ts.server.database.db.prepare('SELECT * FROM sessions').all(),
        ]);
        assert.equal(rows.includes('device-guest-secret-04'), false);
        assert.equal(rows.includes(user.tok), false);
    });

    await t.test('the starting coins are one recorded coin movement', async () => {
        const client = await ts.connect();
        const { user } = await client.signUpGuest('device-guest-coins-05');
        assert.deepEqual(ts.server.ledger.coinMoves(user.id), [{ delta: 5000, balance_after: 5000, reason: 'welcome' }]);
    });
});

test('resume with RLR', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());
    const first = await ts.connect();
    const { user } = await first.signUpGuest('device-resume-000001');
    first.close();

    await t.test('a good token resumes the account with the same token', async () => {
        const client = await ts.connect();
        client.send('RLR', { UserId: user.id, det: 'android', speed: 1, tok: user.tok });
        const resumed = await client.expect('user_data');
        assert.equal(resumed.id, user.id);
        assert.equal(resumed.tok, user.tok);
        await client.expect('config');
        client.close();
    });

    await t.test('a missing, unknown or foreign token is refused', async () => {
        const other = (await (await ts.connect()).signUpGuest('device-resume-000002')).user;
        const cases = [
            ['no token', { UserId: user.id, det: 'android', speed: 1 }],
            ['unknown token', { UserId: user.id, det: 'android', speed: 1, tok: 'A'.repeat(43) }],
            ["another user's token", { UserId: user.id, det: 'android', speed: 1, tok: other.tok }],
            ['empty token', { UserId: user.id, det: 'android', speed: 1, tok: '' }],
        ];
        for (const [why, data] of cases) {
            const client = await ts.connect();
            client.send('RLR', data);
            await client.expect('AnotherLogin');
            await client.expect('CO');
            assert.deepEqual(await client.ping(), [], `${why}: nothing more`);
            assert.equal(client.closed, false);
            client.close();
        }
    });

    await t.test('an expired token is refused', async () => {
        const client = await ts.connect();
        const fresh = (await client.signUpGuest('device-resume-000003')).user;
        client.close();
        ts.clock.advance(31 * DAY_MS);
        const later = await ts.connect();
        later.send('RLR', { UserId: fresh.id, det: 'android', speed: 1, tok: fresh.tok });
        await later.expect('AnotherLogin');
        await later.expect('CO');
    });
});

test('a second sign-in of the same account', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());

    await t.test('sends AnotherLogin to the first socket, which then acts for nobody', async () => {
        const first = await ts.connect();
        const a = (await first.signUpGuest('device-twice-0000001')).user;
        const second = await ts.connect();
        const b = (await second.signUpGuest('device-twice-0000001')).user;
        assert.equal(b.id, a.id);
        await first.expect('AnotherLogin');
        assert.deepEqual(await first.ping(), []);
        assert.deepEqual(await second.ping(), [], 'the new socket is not told anything');
        assert.equal(ts.server.presence.linkOf(a.id).id, second.socket.id);
    });

    await t.test('the older token no longer resumes', async () => {
        const first = await ts.connect();
        const a = (await first.signUpGuest('device-twice-0000002')).user;
        first.close();
        await (await ts.connect()).signUpGuest('device-twice-0000002');
        const late = await ts.connect();
        late.send('RLR', { UserId: a.id, det: 'android', speed: 1, tok: a.tok });
        await late.expect('AnotherLogin');
    });

    await t.test('a resume on a new socket retires the old socket of that account', async () => {
        const first = await ts.connect();
        const a = (await first.signUpGuest('device-twice-0000003')).user;
        const second = await ts.connect();
        second.send('RLR', { UserId: a.id, det: 'android', speed: 1, tok: a.tok });
        await second.expect('user_data');
        await first.expect('AnotherLogin');
    });
});

test('ping is answered with pong before and after sign-in', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());
    const client = await ts.connect();
    assert.deepEqual(await client.ping(), []);
    await client.signUpGuest('device-ping-00000001');
    assert.deepEqual(await client.ping(), []);
});

// The identity service is a second HTTPS server running the development endpoint; the game server
// checks tokens against it as it would against the real one.
async function startIdentityService(t, tls, socialAppId) {
    const settings = { devGraph: true, socialAppId };
    const server = https.createServer(
        { cert: fs.readFileSync(tls.cert), key: fs.readFileSync(tls.key) },
        createHttpHandler({ game: loadGame({}), settings, address: () => ({ host: '127.0.0.1', port: 0 }) }),
    );
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    t.after(() => new Promise((resolve) => server.close(resolve)));
    return `https://127.0.0.1:${server.address().port}/dev-graph/`;
}

function fbSignup(client, id, at) {
    client.send('FBSignup', {
        id, un: 'Someone', email: '', at, sno: 'device-fb-0000000001', dids: '', det: 'android', os: 'Linux',
        dc: 'PC desktop', ver: 1.0, speed: 1, ult: 'FBSignup', prms: 'public_profile,email,user_friends',
    });
}

test('social sign-in', async (t) => {
    // One certificate for both servers, so the game server trusts the identity service through it.
    const dir = tempDir();
    const tls = makeCertificate(dir);
    const graphUrl = await startIdentityService(t, tls, 'app-7');
    const ts = await startTestServer({
        dir,
        tls,
        env: { CRICKET_GRAPH_URL: graphUrl, CRICKET_GRAPH_CA: tls.cert, CRICKET_SOCIAL_APP_ID: 'app-7' },
    });
    t.after(() => ts.close());
    const alice = accountOf('dev-alice');

    await t.test('a token the identity service vouches for signs in that account', async () => {
        const client = await ts.connect();
        fbSignup(client, alice.id, 'dev-alice');
        const user = await client.expect('user_data');
        assert.deepEqual(Object.keys(user), USER_DATA_KEYS);
        assert.equal(user.ult, 'FBSignup');
        assert.equal(user.un, 'Dev alice', 'the name comes from the identity service');
        await client.expect('config');

        const again = await ts.connect();
        fbSignup(again, alice.id, 'dev-alice');
        assert.equal((await again.expect('user_data')).id, user.id);
        await client.expect('AnotherLogin');
    });

    await t.test('a refused token or a token of another account binds nothing', async () => {
        const cases = [
            ['refused token', alice.id, 'not-a-dev-token'],
            ['token of another account', alice.id, 'dev-mallory'],
        ];
        for (const [why, id, at] of cases) {
            const client = await ts.connect();
            fbSignup(client, id, at);
            await client.expect('CO');
            assert.deepEqual(await client.ping(), [], why);
        }
        assert.equal(ts.server.users.userByFbId(accountOf('dev-mallory').id), undefined);
    });
});

test('social sign-in without an identity service is refused', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());
    const client = await ts.connect();
    fbSignup(client, accountOf('dev-alice').id, 'dev-alice');
    await client.expect('CO');
    assert.ok(ts.log.lines.some((line) => line.includes('session.refused') && line.includes('not configured')));
});

test('the identity service being down refuses the sign-in', async (t) => {
    const ts = await startTestServer({ env: { CRICKET_GRAPH_URL: 'https://127.0.0.1:1/dev-graph/' } });
    t.after(() => ts.close());
    const client = await ts.connect();
    fbSignup(client, accountOf('dev-alice').id, 'dev-alice');
    await client.expect('CO');
    assert.ok(ts.log.lines.some((line) => line.includes('session.refused') && line.includes('unavailable')));
});
