'use strict';
// A socket that closes while its requests wait: nothing it queued runs afterwards, no account counts
// it as its live socket, and the server keeps no reference to it.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const https = require('node:https');

const { startTestServer, tempDir, makeCertificate, waitFor } = require('../test-support');
const { createHttpHandler } = require('../src/http');
const { loadGame } = require('../src/game');
const { accountOf } = require('../src/session/devgraph');

// The development identity service, holding every request until release() is called.
async function heldIdentityService(t, tls) {
    const answer = createHttpHandler({ game: loadGame({}), settings: { devGraph: true }, address: () => ({ host: '127.0.0.1', port: 0 }) });
    let open = false;
    const held = [];
    const server = https.createServer({ cert: fs.readFileSync(tls.cert), key: fs.readFileSync(tls.key) }, (req, res) => {
        if (open) answer(req, res);
        else held.push([req, res]);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    t.after(() => new Promise((resolve) => server.close(resolve)));
    return {
        url: `https://127.0.0.1:${server.address().port}/dev-graph/`,
        held: () => held.length,
        release() {
            open = true;
            held.splice(0).forEach(([req, res]) => answer(req, res));
        },
    };
}

test('requests queued behind a pending social sign-up are dropped when the socket closes', async (t) => {
    const dir = tempDir();
    const tls = makeCertificate(dir);
    const identity = await heldIdentityService(t, tls);
    const ts = await startTestServer({ dir, tls, env: { CRICKET_GRAPH_URL: identity.url, CRICKET_GRAPH_CA: tls.cert } });
    t.after(() => ts.close());

    const client = await ts.connect();
    const link = [...ts.server.links].find((l) => l.id === client.socket.id);
    client.send('FBSignup', { id: accountOf('dev-alice').id, at: 'dev-alice' });
    await waitFor(() => identity.held() === 1);
    client.send('GuestSignup', { sno: 'device-closed-queue-0001' });
    client.send('GuestSignup', { sno: 'device-closed-queue-0002' });
    await waitFor(() => link.backlog.length === 2);

    client.close();
    await waitFor(() => !ts.server.links.has(link));
    assert.equal(link.backlog.length, 0, 'the queue went with the socket');

    identity.release();
    await waitFor(() => !link.busy);
    assert.equal(ts.server.presence.count(), 0, 'no account has the closed socket as its live socket');
    assert.equal(ts.log.lines.some((line) => line.includes('session.signin')), false, 'nothing signed in on the closed socket');
});

test('a sign-in that finds its socket closed binds nothing', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());
    const client = await ts.connect();
    const link = [...ts.server.links].find((l) => l.id === client.socket.id);
    const ctx = link.ctx;
    client.close();
    await waitFor(() => !ts.server.links.has(link));
    // The guest sign-up handler, run for the closed socket as a late queue would run it.
    ts.server.dispatcher.dispatch(ctx, 'GuestSignup', { sno: 'device-closed-late-00001' });
    assert.equal(ts.server.presence.count(), 0);
});
