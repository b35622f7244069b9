'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const { openDatabase } = require('../src/db');
const { openLedger, InsufficientCoins } = require('../src/ledger');
const { openSessionStore } = require('../src/session/store');
const { tempDir } = require('../test-support');

// The database with the stores of the accounts and of the coins, as the server opens them.
function openStores(file) {
    const database = openDatabase(file);
    const ledger = openLedger(database);
    const users = openSessionStore(database, ledger);
    return {
        db: database.db,
        database,
        createUser: users.createUser,
        userById: users.userById,
        moveCoins: ledger.moveCoins,
        coinMoves: ledger.coinMoves,
        close: () => database.close(),
    };
}

function freshStore(t) {
    const dir = tempDir();
    const store = openStores(path.join(dir, 'db', 'cricket.db'));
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
    const first = openStores(file);
    first.createUser(guest('u1'), 5);
    first.close();
    const second = openStores(file);
    assert.equal(second.userById('u1').coins, 5);
    assert.deepEqual([second.database.version('session'), second.database.version('ledger')], [1, 1]);
    second.close();
});

test('a file written before tables were kept per domain opens with its data', (t) => {
    const dir = tempDir();
    t.after(() => fs.rmSync(dir, { recursive: true }));
    const file = path.join(dir, 'cricket.db');
    const first = openStores(file);
    first.createUser(guest('u1'), 5);
    // What the earlier layout left: the same tables, the version in user_version, no per-domain record.
    first.db.exec('DROP TABLE schema_versions');
    first.db.pragma('user_version = 1');
    first.close();
    const second = openStores(file);
    assert.equal(second.userById('u1').coins, 5);
    assert.equal(second.moveCoins('u1', 1, 'x'), 6);
    assert.deepEqual([second.database.version('session'), second.database.version('ledger')], [1, 1]);
    second.close();
});
