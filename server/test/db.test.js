'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const { openStore, InsufficientCoins } = require('../src/db');
const { tempDir } = require('../test-support');

function freshStore(t) {
    const dir = tempDir();
    const store = openStore(path.join(dir, 'db', 'cricket.db'));
    t.after(() => {
        store.close();
        fs.rmSync(dir, { recursive: true });
    });
    return store;
}

const guest = (id) => ({ id, kind: 'guest', snoHash: `hash-${id}`, name: 'G', picture: 'p.png', kit: ['#fff', '0', '#fff', '#fff', '#fff'] });

test('the store runs in WAL mode', (t) => {
    const store = freshStore(t);
    assert.equal(store.db.pragma('journal_mode', { simple: true }), 'wal');
});

test('a coin movement changes the balance and writes its ledger row together', (t) => {
    const store = freshStore(t);
    store.createUser(guest('u1'), 100);
    assert.equal(store.moveCoins('u1', -30, 'bet'), 70);
    assert.equal(store.moveCoins('u1', 50, 'win'), 120);
    assert.equal(store.userById('u1').coins, 120);
    assert.deepEqual(store.coinMoves('u1').map((m) => [m.delta, m.balance_after, m.reason]), [
        [100, 100, 'welcome'],
        [-30, 70, 'bet'],
        [50, 120, 'win'],
    ]);
});

test('an overdraft is refused and changes nothing', (t) => {
    const store = freshStore(t);
    store.createUser(guest('u1'), 100);
    assert.throws(() => store.moveCoins('u1', -101, 'bet'), InsufficientCoins);
    assert.equal(store.moveCoins('u1', -100, 'bet'), 0, 'a bet may equal the balance');
    assert.equal(store.userById('u1').coins, 0);
    assert.equal(store.coinMoves('u1').length, 2);
});

test('amounts that are not whole numbers are refused before the store is touched', (t) => {
    const store = freshStore(t);
    store.createUser(guest('u1'), 10);
    for (const bad of [1.5, NaN, Infinity, '5', 2 ** 60]) {
        assert.throws(() => store.moveCoins('u1', bad, 'x'), TypeError, String(bad));
    }
    assert.throws(() => store.moveCoins('nobody', 5, 'x'), /no user/);
    assert.equal(store.coinMoves('u1').length, 1);
});

test('a new account and its starting coins are made together or not at all', (t) => {
    const store = freshStore(t);
    store.createUser(guest('u1'), 100);
    // The same device hash again violates its uniqueness: no second account, no stray ledger row.
    assert.throws(() => store.createUser({ ...guest('u2'), snoHash: 'hash-u1' }, 100));
    assert.equal(store.userById('u2'), undefined);
    assert.equal(store.coinMoves('u2').length, 0);
});

test('reopening keeps the data and the schema version', (t) => {
    const dir = tempDir();
    t.after(() => fs.rmSync(dir, { recursive: true }));
    const file = path.join(dir, 'cricket.db');
    const first = openStore(file);
    first.createUser(guest('u1'), 5);
    first.close();
    const second = openStore(file);
    assert.equal(second.userById('u1').coins, 5);
    assert.equal(second.db.pragma('user_version', { simple: true }), 1);
    second.close();
});
