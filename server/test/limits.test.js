'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');

const { startTestServer, waitFor } = require('../test-support');

test('each socket may send a burst, then only as fast as the rate refills', async (t) => {
    const ts = await startTestServer({ game: { limits: { rateBurst: 5, ratePerSecond: 2, dropLogSeconds: 1 } } });
    const limitLines = () => ts.log.lines.filter((line) => /request\.drop reason="rate limit"/.test(line));
    t.after(() => ts.close());
    const client = await ts.connect();
    for (let i = 0; i < 8; i++) client.socket.emit('ping', {});
    for (let i = 0; i < 5; i++) assert.equal((await client.next()).kind, 'pong');
    assert.equal(limitLines().length, 1, 'one log line for one run of dropped messages');

    const other = await ts.connect();
    assert.deepEqual(await other.ping(), [], 'another socket has its own allowance');

    ts.clock.advance(1000);
    assert.deepEqual(await client.ping(), [], 'two more after a second');
    assert.deepEqual(await client.ping(), []);
    client.socket.emit('ping', {});
    await waitFor(() => limitLines().length === 2);
    assert.equal(client.inbox.length, 0, 'the third in that second is dropped');
    assert.ok(ts.log.lines.some((line) => /request\.drop\.repeated reason="rate limit" .*count=2$/.test(line)), 'the earlier run counted');
});

test('an envelope over the request size is dropped and the socket goes on', async (t) => {
    const ts = await startTestServer({ game: { limits: { maxRequestBytes: 1024 } } });
    t.after(() => ts.close());
    const client = await ts.connect();
    client.send('GuestSignup', { sno: 'device-size-limit-0001', pad: 'x'.repeat(1100) });
    assert.deepEqual(await client.ping(), []);
    assert.match(ts.log.lines.at(-1), /reason="too large"/);
    client.send('GuestSignup', { sno: 'device-size-limit-0001', pad: 'x'.repeat(900) });
    await client.expect('user_data');
});
