'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');

const { createDispatcher } = require('../src/dispatcher');
const { createMemoryLogger } = require('../src/log');

function fakeCtx(userId = null) {
    return { id: 'sid-1', userId, superseded: false, sent: [], send(code, data) { this.sent.push([code, data]); } };
}

function dispatcherWith(rows) {
    const log = createMemoryLogger();
    const dispatcher = createDispatcher({ log });
    dispatcher.register(rows);
    return { dispatcher, log };
}

test('a handler acts for the signed-in user, never for an id the request names', () => {
    const seen = [];
    const { dispatcher } = dispatcherWith({
        TBTSO: { fields: { ID: { type: 'string', optional: true } }, handle: (ctx, f) => seen.push([ctx.userId, f]) },
    });
    dispatcher.dispatch(fakeCtx('alice'), 'TBTSO', { ID: 'bob' });
    assert.deepEqual(seen, [['alice', { ID: 'bob' }]]);
});

test('a request that needs a user on an anonymous socket asks the client to identify again', () => {
    let called = false;
    const { dispatcher, log } = dispatcherWith({ INFO: { handle: () => (called = true) } });
    const link = fakeCtx();
    dispatcher.dispatch(link, 'INFO', {});
    assert.equal(called, false);
    assert.deepEqual(link.sent, [['RC', {}]]);
    assert.match(log.lines.at(-1), /request\.drop code=INFO reason="not signed in"/);

    const retired = fakeCtx();
    retired.superseded = true;
    dispatcher.dispatch(retired, 'INFO', {});
    assert.deepEqual(retired.sent, [], 'a socket replaced by a newer sign-in is not asked');
});

test('only declared fields of the declared types reach the handler', () => {
    const seen = [];
    const { dispatcher, log } = dispatcherWith({
        OT: { fields: { six: { type: 'integer' }, gt: { type: 'integer', min: 1, max: 6 } }, handle: (ctx, f) => seen.push(f) },
    });
    const link = fakeCtx('alice');
    dispatcher.dispatch(link, 'OT', { six: 1, gt: 4, extra: 'ignored' });
    const refused = [
        [{ six: '1', gt: 4 }, 'six is not a number'],
        [{ six: 1.5, gt: 4 }, 'six is not an integer'],
        [{ six: 1, gt: 7 }, 'gt out of range'],
        [{ gt: 4 }, 'missing six'],
    ];
    for (const [data, reason] of refused) {
        dispatcher.dispatch(link, 'OT', data);
        assert.ok(log.lines.at(-1).includes(reason), reason);
    }
    assert.deepEqual(seen, [{ six: 1, gt: 4 }]);
});

test('codes are looked up as own table entries only', () => {
    const { dispatcher, log } = dispatcherWith({ RFNB: { handle: () => {} } });
    for (const code of ['constructor', '__proto__', 'toString', 'hasOwnProperty']) {
        assert.doesNotThrow(() => dispatcher.dispatch(fakeCtx('alice'), code, {}));
        assert.match(log.lines.at(-1), /reason="unknown code"/, code);
    }
});

test('a code is accepted only on its own channel', () => {
    const seen = [];
    const { dispatcher } = dispatcherWith({
        SM: { channel: 'chat', handle: () => seen.push('chat') },
        RFNB: { handle: () => seen.push('req') },
    });
    const link = fakeCtx('alice');
    dispatcher.dispatch(link, 'SM', {}, 'req');
    dispatcher.dispatch(link, 'RFNB', {}, 'chat');
    dispatcher.dispatch(link, 'SM', {}, 'chat');
    assert.deepEqual(seen, ['chat']);
});

test('a failing handler ends with a log line, synchronous or not', async () => {
    const { dispatcher, log } = dispatcherWith({
        BOOM: { handle: () => { throw new Error('sync failure'); } },
        LATER: { handle: async () => { throw new Error('async failure'); } },
    });
    assert.doesNotThrow(() => dispatcher.dispatch(fakeCtx('alice'), 'BOOM', {}));
    assert.match(log.lines.at(-1), /request\.fail code=BOOM/);
    await dispatcher.dispatch(fakeCtx('alice'), 'LATER', {});
    assert.match(log.lines.at(-1), /request\.fail code=LATER/);
});

test('a code cannot be registered twice', () => {
    const { dispatcher } = dispatcherWith({ RFNB: { handle: () => {} } });
    assert.throws(() => dispatcher.register({ RFNB: { handle: () => {} } }), /registered twice/);
});
