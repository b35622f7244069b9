'use strict';
// Generated input against the envelope, the request reader and the handler table, through a link
// as the network would drive it: nothing may throw out of them, only declared fields of the declared
// kinds reach a handler, and whatever is answered is a well-formed envelope.
// `npm test` runs a few hundred cases per property; `npm run fuzz` many more (FUZZ_RUNS, FUZZ_SEED).
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const fc = require('fast-check');

const { createEnvelope, EnvelopeError } = require('../src/envelope');
const { readFields, readRequest, parseJsonObject, WireError } = require('../src/wire');
const { createDispatcher } = require('../src/dispatcher');
const { createMemoryLogger } = require('../src/log');
const { Link } = require('../src/link');
const { loadGame } = require('../src/game');
const { openDatabase } = require('../src/db');
const { openLedger } = require('../src/ledger');
const { openSessionStore } = require('../src/session/store');
const { createPresence } = require('../src/session/presence');
const sessionRows = require('../src/session');
const { envelopeVectors, frozenClock, tempDir } = require('../test-support');

const RUNS = Number(process.env.FUZZ_RUNS) || 300;
const SEED = process.env.FUZZ_SEED === undefined ? undefined : Number(process.env.FUZZ_SEED);
const check = (property) => fc.assert(property, { numRuns: RUNS, seed: SEED });

const v = envelopeVectors();
const envelope = createEnvelope(Buffer.from(v.key, 'ascii'), Buffer.from(v.iv, 'ascii'));

// Texts of every kind: any code points (lone surrogates too), and ASCII that looks like Base64.
const anyText = fc.oneof(fc.string({ unit: 'binary' }), fc.string({ unit: 'grapheme' }), fc.string({ unit: 'binary-ascii' }));
const base64ish = fc.stringMatching(/^[A-Za-z0-9+/=]{0,96}$/);

test('the envelope opens what it sealed and refuses anything else only with an envelope error', () => {
    check(
        fc.property(fc.string({ unit: 'grapheme', minLength: 1 }), (text) => {
            assert.equal(envelope.open(envelope.seal(text)), text);
        }),
    );
    const sealed = envelope.seal(JSON.stringify({ en: 'GuestSignup', data: { sno: 'device-fuzz-000000001' } }));
    const mutated = fc
        .tuple(fc.nat(sealed.length - 1), fc.constantFrom(...'ABCabc019+/='.split('')))
        .map(([at, c]) => sealed.slice(0, at) + c + sealed.slice(at + 1));
    check(
        fc.property(fc.oneof(fc.anything(), anyText, base64ish, mutated), (input) => {
            try {
                assert.equal(typeof envelope.open(input), 'string');
            } catch (err) {
                if (!(err instanceof EnvelopeError)) throw err;
            }
        }),
    );
});

// The shapes handlers declare, and data that now fits them, now not.
const SHAPE = {
    s: { type: 'string', min: 2, max: 8, pattern: /^[a-z]+$/ },
    n: { type: 'number', optional: true, min: -5, max: 5 },
    i: { type: 'integer', optional: true },
    b: { type: 'boolean', optional: true },
};
const KEYS = ['s', 'n', 'i', 'b', 'x', '__proto__', 'constructor', 'toString'];
const fieldValue = fc.oneof(fc.jsonValue(), fc.anything(), fc.stringMatching(/^[a-z]{2,8}$/), fc.integer(), fc.double());
// Objects made from JSON text, so that "__proto__" can be an own key as the network delivers it.
const data = fc
    .array(fc.tuple(fc.constantFrom(...KEYS), fieldValue), { maxLength: 6 })
    .map((pairs) => JSON.parse(`{${pairs.map(([k, value]) => `${JSON.stringify(k)}:${JSON.stringify(value) ?? 'null'}`).join(',')}}`));

function fits(rule, value) {
    switch (rule.type) {
        case 'string':
            return typeof value === 'string' && value.length >= rule.min && value.length <= rule.max && rule.pattern.test(value);
        case 'number':
            return typeof value === 'number' && Number.isFinite(value) && value >= rule.min && value <= rule.max;
        case 'integer':
            return Number.isSafeInteger(value);
        default:
            return typeof value === 'boolean';
    }
}

test('request fields: only declared fields, each of its declared kind, or a wire error', () => {
    check(
        fc.property(data, (input) => {
            let out;
            try {
                out = readFields(input, SHAPE);
            } catch (err) {
                if (!(err instanceof WireError)) throw err;
                return;
            }
            for (const [name, value] of Object.entries(out)) {
                assert.ok(Object.hasOwn(SHAPE, name), name);
                assert.ok(fits(SHAPE[name], value), name);
                assert.equal(value, input[name]);
            }
            assert.ok(Object.hasOwn(out, 's'), 'a required field is there');
        }),
    );
    check(
        fc.property(fc.oneof(anyText, fc.json(), data.map((d) => JSON.stringify({ en: 'X', data: d }))), (text) => {
            try {
                const request = readRequest(parseJsonObject(text, { maxChars: 16384 }));
                assert.equal(typeof request.code, 'string');
            } catch (err) {
                if (!(err instanceof WireError)) throw err;
            }
        }),
    );
});

test('the handler table never throws and runs a handler only with what it declared', () => {
    const log = createMemoryLogger();
    const dispatcher = createDispatcher({ log });
    const seen = [];
    dispatcher.register({
        OPEN: { auth: false, fields: SHAPE, handle: (ctx, f) => seen.push(f) },
        SIGNED: { fields: SHAPE, handle: (ctx, f) => seen.push(f) },
        CHAT: { channel: 'chat', fields: SHAPE, handle: (ctx, f) => seen.push(f) },
        FAILS: { auth: false, handle: () => { throw new Error('handler fault'); } },
    });
    const code = fc.oneof(fc.constantFrom('OPEN', 'SIGNED', 'CHAT', 'FAILS', '__proto__', 'constructor', 'hasOwnProperty'), anyText);
    check(
        fc.property(code, data, fc.constantFrom('req', 'chat'), fc.constantFrom(null, 'u1'), (c, d, channel, userId) => {
            seen.length = 0;
            const ctx = { id: 'sid', userId, superseded: false, send() {} };
            assert.doesNotThrow(() => dispatcher.dispatch(ctx, c, d, channel));
            for (const f of seen) {
                for (const [name, value] of Object.entries(f)) assert.ok(Object.hasOwn(SHAPE, name) && fits(SHAPE[name], value));
            }
            if (seen.length > 0) assert.ok(c === 'OPEN' || (userId && c === (channel === 'chat' ? 'CHAT' : 'SIGNED')));
        }),
    );
});

// A link over a stand-in socket with the real sign-in handlers and stores: the network's view.
function linkOverFakeSocket(t) {
    const dir = tempDir();
    const database = openDatabase(path.join(dir, 'fuzz.db'));
    t.after(() => {
        database.close();
        fs.rmSync(dir, { recursive: true, force: true });
    });
    const ledger = openLedger(database);
    const users = openSessionStore(database, ledger);
    const clock = frozenClock();
    const log = createMemoryLogger();
    const game = loadGame({ limits: { rateBurst: 1e9 }, session: { newAccountsPerAddress: 1e9 } });
    const presence = createPresence({ log });
    const dispatcher = createDispatcher({ log });
    dispatcher.register(sessionRows({ users, presence, database, game, graph: null, log, clock, publicBase: () => 'https://127.0.0.1:1/' }));
    const listeners = {};
    let middleware;
    const emitted = [];
    const socket = {
        id: 'sid-fuzz',
        handshake: { address: '127.0.0.1' },
        connected: true,
        use: (fn) => (middleware = fn),
        on: (event, fn) => (listeners[event] = fn),
        emit: (event, payload) => emitted.push([event, payload]),
    };
    const link = new Link(socket, { envelope, dispatcher, log, limits: game.limits, clock, contextFor: presence.contextFor });
    const deliver = (event, ...args) => middleware([event, ...args], () => listeners[event] && listeners[event](...args));
    return { link, deliver, emitted, log };
}

const CODES = ['GuestSignup', 'FBSignup', 'RLR', 'NOPE', '__proto__', 'constructor'];
const FIELDS = ['sno', 'id', 'at', 'UserId', 'tok', 'det', 'ver', 'speed', 'un', '__proto__'];
const requestText = fc.oneof(
    anyText,
    fc.json(),
    fc
        .tuple(
            fc.oneof(fc.constantFrom(...CODES), anyText),
            fc.array(fc.tuple(fc.constantFrom(...FIELDS), fc.oneof(fieldValue, fc.stringMatching(/^[!-~]{16,40}$/))), { maxLength: 5 }),
        )
        .map(([en, pairs]) => `{"en":${JSON.stringify(en)},"data":{${pairs.map(([k, value]) => `${JSON.stringify(k)}:${JSON.stringify(value) ?? 'null'}`).join(',')}}}`),
);
// A guest sign-up that fits, now and then with a field that does not.
const guestText = fc
    .tuple(fc.stringMatching(/^[!-~]{16,40}$/), fc.option(fc.tuple(fc.constantFrom('det', 'ver', 'speed', 'os'), fieldValue)))
    .map(([sno, extra]) => JSON.stringify({ en: 'GuestSignup', data: { sno, ...(extra ? { [extra[0]]: extra[1] } : {}) } }));
const ANSWERS = new Set(['user_data', 'config', 'CO', 'RC', 'AnotherLogin']);

test('a link fed generated events answers only well-formed envelopes and keeps going', async (t) => {
    const { link, deliver, emitted } = linkOverFakeSocket(t);
    const answered = new Set();
    const event = fc.oneof(
        fc.oneof(requestText, guestText).filter((text) => text.length > 0).map((text) => ['req', { data: envelope.seal(text) }]),
        fc.anything().map((payload) => ['req', payload]),
        fc.anything().map((payload) => ['chat', payload]),
        fc.tuple(anyText, fc.anything()).map(([name, payload]) => [name, payload]),
        fc.constant(['ping', {}]),
    );
    // Asynchronous: a social sign-up's handler returns a promise, and what queues behind it runs
    // once it settled.
    return check(
        fc.asyncProperty(fc.array(event, { maxLength: 8 }), async (events) => {
            emitted.length = 0;
            for (const [name, payload] of events) assert.doesNotThrow(() => deliver(name, payload));
            await new Promise((resolve) => setImmediate(resolve));
            for (const [name, payload] of emitted) {
                if (name === 'pong') continue;
                assert.equal(name, 'res');
                const message = JSON.parse(envelope.open(payload.data));
                assert.ok(ANSWERS.has(message.en), message.en);
                answered.add(message.en);
            }
            assert.equal(link.busy, false, 'nothing left waiting');
            assert.equal(link.backlog.length, 0, 'nothing left queued');
        }),
    ).then(() => t.diagnostic(`answers seen: ${[...answered].sort().join(' ')}`));
});
