'use strict';
// Hostile and broken input: none of it may crash the server, each bad request is dropped with one
// log line, nothing is answered for it, and the server keeps answering afterwards.
const test = require('node:test');
const assert = require('node:assert/strict');

const { startTestServer } = require('../test-support');
const { defaultGame } = require('../src/game');

const nested = (depth) => '['.repeat(depth) + ']'.repeat(depth);
const SNO = 'device-malformed-0001';
const DROP_LOG_MS = defaultGame().limits.dropLogSeconds * 1000;

// [what it shows, how to send it]
const ENVELOPE_CORPUS = [
    ['payload is text', (c) => c.socket.emit('req', 'hello')],
    ['payload is a number', (c) => c.socket.emit('req', 42)],
    ['payload is null', (c) => c.socket.emit('req', null)],
    ['payload is an array', (c) => c.socket.emit('req', ['data'])],
    ['payload without data', (c) => c.socket.emit('req', {})],
    ['data is a number', (c) => c.socket.emit('req', { data: 5 })],
    ['data is empty', (c) => c.socket.emit('req', { data: '' })],
    ['no argument at all', (c) => c.socket.emit('req')],
    ['not Base64', (c) => c.socket.emit('req', { data: '!!!!' })],
    ['Base64 of a partial block', (c) => c.socket.emit('req', { data: 'QUJD' })],
    ['bad padding', (c) => c.socket.emit('req', { data: 'BwcHBwcHBwcHBwcHBwcHBw==' })],
    ['last block altered', (c) => c.socket.emit('req', { data: 'COWi+HPa+BGlVtHVcHtrHAA=' })],
    ['plaintext is not JSON', (c) => c.sendPlain('not json at all')],
    ['plaintext is cut short', (c) => c.sendPlain('{"en":"GuestSignup","data":{')],
    ['plaintext is a JSON array', (c) => c.sendPlain('[]')],
    ['plaintext is a JSON number', (c) => c.sendPlain('42')],
    ['plaintext is JSON null', (c) => c.sendPlain('null')],
    ['nesting of depth 10000', (c) => c.sendPlain(`{"en":"GuestSignup","data":{"sno":"${SNO}","x":${nested(10000)}}}`)],
    ['nesting of depth 40', (c) => c.sendPlain(`{"en":"GuestSignup","data":{"sno":"${SNO}","x":${nested(40)}}}`)],
    ['plaintext over the request size', (c) => c.sendPlain(JSON.stringify({ en: 'GuestSignup', data: { sno: SNO, pad: 'x'.repeat(40000) } }))],
];

const REQUEST_CORPUS = [
    ['code is a number', (c) => c.sendPlain('{"en":5,"data":{}}')],
    ['code is empty', (c) => c.send('', {})],
    ['code is missing', (c) => c.sendPlain('{"data":{}}')],
    ['code is unknown', (c) => c.send('NOPE', {})],
    ['code names an object property', (c) => c.send('constructor', {})],
    ['code names the prototype', (c) => c.sendPlain('{"en":"__proto__","data":{}}')],
    ['code names an inherited method', (c) => c.send('toString', {})],
    ['data is an array', (c) => c.sendPlain('{"en":"GuestSignup","data":[]}')],
    ['data is text', (c) => c.sendPlain('{"en":"GuestSignup","data":"sno"}')],
    ['device id is a number', (c) => c.send('GuestSignup', { sno: 12345678901234567890 })],
    ['device id too short to be a device id', (c) => c.send('GuestSignup', { sno: 'short' })],
    ['device id missing', (c) => c.send('GuestSignup', { ult: 'guest' })],
    ['device id only on the prototype', (c) => c.sendPlain(`{"en":"GuestSignup","data":{"__proto__":{"sno":"${SNO}"}}}`)],
    ['version as text', (c) => c.send('GuestSignup', { sno: SNO, ver: '1.0' })],
    ['speed not finite', (c) => c.sendPlain(`{"en":"GuestSignup","data":{"sno":"${SNO}","speed":1e999}}`)],
    ['user id is an object', (c) => c.send('RLR', { UserId: { $ne: '' }, tok: 'x' })],
    ['token is a number', (c) => c.send('RLR', { UserId: 'abc', tok: 7 })],
    ['social id is an array', (c) => c.send('FBSignup', { id: ['1'], at: 'dev-alice' })],
    ['social token missing', (c) => c.send('FBSignup', { id: '1' })],
];

const OTHER_EVENTS_CORPUS = [
    ['unknown event', (c) => c.socket.emit('hello', {})],
    ['event named by a number', (c) => c.socket.io.engine.write('2[42,{}]')],
    ['chat payload is text', (c) => c.socket.emit('chat', 'SM')],
    ['chat with an unknown code', (c) => c.socket.emit('chat', { en: 'NOPE', data: {} })],
    ['identification over chat', (c) => c.socket.emit('chat', { en: 'GuestSignup', data: { sno: SNO } })],
    ['chat nested 10000 deep', (c) => c.socket.io.engine.write(`2["chat",{"en":"SM","data":${nested(10000)}}]`)],
];

async function serverWithRoom() {
    return startTestServer({ game: { limits: { maxRequestBytes: 32768, maxFrameBytes: 131072, rateBurst: 1000 } } });
}

for (const [group, corpus] of [
    ['envelope', ENVELOPE_CORPUS],
    ['request', REQUEST_CORPUS],
    ['other events', OTHER_EVENTS_CORPUS],
]) {
    test(`malformed ${group} input is dropped, logged once each, and the link keeps working`, async (t) => {
        const ts = await serverWithRoom();
        t.after(() => ts.close());
        const client = await ts.connect();
        for (const [why, send] of corpus) {
            // Each in an interval of its own: within one, a cause already dropped is only counted.
            ts.clock.advance(DROP_LOG_MS);
            const before = ts.log.lines.length;
            send(client);
            assert.deepEqual(await client.ping(), [], `${why}: no answer`);
            const added = ts.log.lines.slice(before);
            assert.equal(added.length, 1, `${why}: one log line, got ${JSON.stringify(added)}`);
            assert.match(added[0], /request\.drop/, why);
        }
        assert.equal(client.closed, false);
        const { user } = await client.signUpGuest();
        assert.equal(user.ult, 'guest');
    });
}

test('the depth limit, not the size limit, refuses deep nesting', async (t) => {
    const ts = await serverWithRoom();
    t.after(() => ts.close());
    const client = await ts.connect();
    client.sendPlain(`{"en":"GuestSignup","data":{"sno":"${SNO}","x":${nested(10000)}}}`);
    await client.ping();
    assert.match(ts.log.lines.at(-1), /nested too deeply/);
    client.sendPlain(`{"en":"GuestSignup","data":{"sno":"${SNO}","x":${nested(20)}}}`);
    await client.expect('user_data');
});

test('broken socket.io frames close only that connection', async (t) => {
    const ts = await serverWithRoom();
    t.after(() => ts.close());
    // Written as raw socket.io packets (engine.io adds its own message type in front).
    const frames = ['2garbage', '2["req"', '2{"not":"an array"}', '', '9', '2[]', `2${nested(10000)}`, '4{}'];
    for (const frame of frames) {
        const client = await ts.connect();
        client.socket.io.engine.write(frame);
        const events = [];
        for (;;) {
            const event = await client.next();
            events.push(event.kind);
            if (event.kind === 'disconnect') break;
        }
        assert.deepEqual(events, ['disconnect'], frame);
    }
    const after = await ts.connect();
    assert.equal((await after.signUpGuest()).user.ult, 'guest');
});

test('a frame over the transport limit closes that connection and the server goes on', async (t) => {
    const ts = await startTestServer({ game: { limits: { maxFrameBytes: 4096 } } });
    t.after(() => ts.close());
    const client = await ts.connect();
    client.socket.emit('req', { data: 'A'.repeat(10000) });
    assert.equal((await client.next()).kind, 'disconnect');
    const after = await ts.connect();
    assert.deepEqual(await after.ping(), []);
});

test('the logs of bad and good requests carry no key, token, device id or message text', async (t) => {
    const ts = await serverWithRoom();
    t.after(() => ts.close());
    const client = await ts.connect();
    for (const [, send] of [...ENVELOPE_CORPUS, ...REQUEST_CORPUS]) send(client);
    await client.ping();
    const { user } = await client.signUpGuest('device-secret-log-0001');
    client.send('RLR', { UserId: user.id, tok: user.tok });
    await client.expect('user_data');
    const text = ts.log.lines.join('\n');
    for (const secret of [ts.vectors.key, ts.vectors.iv, user.tok, 'device-secret-log-0001', SNO, 'not json at all', 'xxxxxxxx']) {
        assert.equal(text.includes(secret), false, `log holds ${secret.slice(0, 20)}`);
    }
});
