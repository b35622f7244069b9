'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');

const { startTestServer, httpsGet } = require('../test-support');

test('check and chooseServer', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());

    await t.test('check succeeds', async () => {
        const res = await httpsGet(`${ts.url}/check`, ts.ca);
        assert.equal(res.status, 200);
    });

    await t.test('chooseServer gives this server as the socket address and every key the client reads', async () => {
        for (const det of ['android', 'ios']) {
            const res = await httpsGet(`${ts.url}/chooseServer?det=${det}&v=1.7`, ts.ca);
            assert.equal(res.status, 200);
            assert.match(res.headers['content-type'], /application\/json/);
            assert.deepEqual(JSON.parse(res.text), {
                m_mode: false,
                host: '127.0.0.1',
                port: String(ts.port),
                AV: 1,
                AFDNV: false,
                RATEME_ANDROID: 'https://play.google.com/store/apps/details?id=com.example.cricket',
                IV: 1,
                IFDNV: false,
                RATEME_IOS: 'https://apps.apple.com/app/id0000000000',
            });
        }
    });

    await t.test('unknown paths and other methods are refused', async () => {
        assert.equal((await httpsGet(`${ts.url}/nothing`, ts.ca)).status, 404);
        assert.equal((await httpsGet(`${ts.url}/check`, ts.ca, 'POST')).status, 405);
        assert.equal((await httpsGet(`${ts.url}/dev-graph/me?access_token=dev-a`, ts.ca)).status, 404, 'dev graph is off by default');
    });
});

test('chooseServer takes versions and store links from the game configuration', async (t) => {
    const ts = await startTestServer({
        game: { chooseServer: { AV: 1.7, AFDNV: true, RATEME_ANDROID: 'https://store.example/a', IV: 2.1, RATEME_IOS: 'https://store.example/i' } },
        env: { CRICKET_PUBLIC_HOST: 'localhost' },
    });
    t.after(() => ts.close());
    const reply = JSON.parse((await httpsGet(`${ts.url}/chooseServer?det=android&v=1.0`, ts.ca)).text);
    assert.equal(reply.host, 'localhost');
    assert.equal(reply.AV, 1.7);
    assert.equal(reply.AFDNV, true);
    assert.equal(reply.RATEME_ANDROID, 'https://store.example/a');
    assert.equal(reply.IV, 2.1);
    assert.equal(reply.RATEME_IOS, 'https://store.example/i');
});

test('in maintenance chooseServer says only that and the time left', async (t) => {
    const ts = await startTestServer({ game: { chooseServer: { m_mode: true, RemoveAfter: 120 } } });
    t.after(() => ts.close());
    const res = await httpsGet(`${ts.url}/chooseServer?det=android&v=1.0`, ts.ca);
    assert.deepEqual(JSON.parse(res.text), { m_mode: true, RemoveAfter: 120 });
});

test('the development identity service answers only when enabled and only for dev tokens', async (t) => {
    const ts = await startTestServer({ env: { CRICKET_DEV_GRAPH: '1', CRICKET_SOCIAL_APP_ID: 'app-1' } });
    t.after(() => ts.close());
    const get = async (path) => {
        const res = await httpsGet(`${ts.url}/dev-graph/${path}`, ts.ca);
        return { status: res.status, body: JSON.parse(res.text) };
    };

    const me = await get('me?fields=id,name,email&access_token=dev-alice');
    assert.equal(me.status, 200);
    assert.match(me.body.id, /^9\d{14}$/);
    assert.equal(me.body.name, 'Dev alice');
    assert.equal(me.body.email, 'alice@dev.invalid');
    assert.deepEqual((await get('me?fields=id,name,email&access_token=dev-alice')).body, me.body, 'same token, same account');
    assert.notEqual((await get('me?access_token=dev-bob')).body.id, me.body.id);

    assert.equal((await get('oauth/access_token_info?client_id=app-1&access_token=dev-alice')).status, 200);
    for (const bad of [
        'oauth/access_token_info?client_id=other-app&access_token=dev-alice',
        'oauth/access_token_info?client_id=app-1&access_token=real-token',
        'me?access_token=',
        'me?access_token=dev-' + 'x'.repeat(41),
    ]) {
        const res = await get(bad);
        assert.equal(res.status, 400, bad);
        assert.equal(res.body.error.code, 190);
    }
});
