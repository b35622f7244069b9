'use strict';
// The narrow context every handler gets: its own socket, other accounts' live sockets, sign-out.
const test = require('node:test');
const assert = require('node:assert/strict');

const { startTestServer, waitFor } = require('../test-support');

// Test rows: "TO" sends to another account by each of the three ways and answers what was delivered.
function register(ts) {
    ts.server.dispatcher.register({
        TO: {
            fields: { to: { type: 'string' } },
            handle: (ctx, f) =>
                ctx.send('TOLD', {
                    from: ctx.userId,
                    sid: ctx.id,
                    delivered: [
                        ctx.sendTo(f.to, 'HI', { from: ctx.userId }),
                        ctx.sendMessageTo(f.to, { en: 'NEC', data: {}, extra: 1 }),
                        ctx.sendChatTo(f.to, { en: 'SM', m: 'hello' }),
                    ],
                }),
        },
        BYE: { handle: (ctx) => ctx.endSession() },
    });
}

test('a handler reaches another signed-in account only through its live socket', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());
    register(ts);
    const alice = await ts.connect();
    const bob = await ts.connect();
    const a = (await alice.signUpGuest('device-context-alice-1')).user;
    const b = (await bob.signUpGuest('device-context-bob-0001')).user;

    alice.send('TO', { to: b.id });
    assert.deepEqual(await alice.expect('TOLD'), { from: a.id, sid: alice.socket.id, delivered: [true, true, true] });
    assert.deepEqual(await bob.expect('HI'), { from: a.id });
    const message = await bob.next();
    assert.deepEqual(message.message, { en: 'NEC', data: {}, extra: 1 });
    assert.deepEqual((await bob.next()).payload, { data: { en: 'SM', m: 'hello' } });

    for (const [why, to] of [['an unknown account', 'nobody'], ['a prototype name', '__proto__']]) {
        alice.send('TO', { to });
        assert.deepEqual((await alice.expect('TOLD')).delivered, [false, false, false], why);
    }

    bob.close();
    await waitFor(() => !ts.server.presence.isOnline(b.id));
    alice.send('TO', { to: b.id });
    assert.deepEqual((await alice.expect('TOLD')).delivered, [false, false, false], 'an account whose socket closed');
});

test('after endSession the socket acts for nobody and the account is offline', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());
    register(ts);
    const alice = await ts.connect();
    const bob = await ts.connect();
    const a = (await alice.signUpGuest('device-context-alice-2')).user;
    await bob.signUpGuest('device-context-bob-0002');
    alice.send('BYE');
    assert.deepEqual(await alice.ping(), []);
    alice.send('TO', { to: a.id });
    await alice.expect('RC');
    bob.send('TO', { to: a.id });
    assert.deepEqual((await bob.expect('TOLD')).delivered, [false, false, false]);
    assert.equal(ts.server.presence.linkOf(a.id), undefined);
});
