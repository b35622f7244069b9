'use strict';
// New accounts are limited per address and per time window; signing in to an existing one is not.
const test = require('node:test');
const assert = require('node:assert/strict');

const { startTestServer } = require('../test-support');
const { addressKey } = require('../src/session/accounts');

test('an address makes only so many new accounts in a window', async (t) => {
    const ts = await startTestServer({ game: { session: { newAccountsPerAddress: 2, newAccountsWindowSeconds: 600 } } });
    t.after(() => ts.close());
    const client = await ts.connect();
    const first = (await client.signUpGuest('device-accounts-00001')).user;
    await client.signUpGuest('device-accounts-00002');

    client.send('GuestSignup', { sno: 'device-accounts-00003' });
    await client.expect('CO');
    assert.ok(ts.log.lines.some((line) => /session\.refused reason="too many new accounts from this address" sid=\S+ code=GuestSignup/.test(line)));
    const other = await ts.connect();
    other.send('GuestSignup', { sno: 'device-accounts-00004' });
    await other.expect('CO');
    assert.equal(ts.server.database.db.prepare('SELECT COUNT(*) AS n FROM users').get().n, 2, 'another socket of the same address counts too');

    assert.equal((await client.signUpGuest('device-accounts-00001')).user.id, first.id, 'an existing account still signs in');
    ts.clock.advance(600 * 1000);
    await client.signUpGuest('device-accounts-00003');
});

test('the address of a limit is the IPv4 address, or the /64 network of an IPv6 one', () => {
    const cases = [
        ['203.0.113.7', '203.0.113.7'],
        ['::ffff:203.0.113.7', '203.0.113.7'],
        ['2001:db8:1:2:aaaa::1', '2001:db8:1:2'],
        ['2001:db8:1:2:bbbb:cccc:dddd:eeee', '2001:db8:1:2'],
        ['2001:db8::5', '2001:db8:0:0'],
        ['::1', '0:0:0:0'],
        [undefined, 'unknown'],
    ];
    for (const [address, key] of cases) assert.equal(addressKey(address), key, String(address));
});
