'use strict';
// The coin ledger: every coin movement of every domain (welcome coins, bets, winnings, rewards,
// purchases) goes through moveCoins, one transaction that changes the balance and writes its ledger
// row; a balance never goes below zero. The balance is the account's "coins" column (session store).

class InsufficientCoins extends Error {
    constructor() {
        super('not enough coins');
        this.name = 'InsufficientCoins';
    }
}

const STEPS = [
    `CREATE TABLE coin_moves (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        user_id TEXT NOT NULL REFERENCES users(id),
        delta INTEGER NOT NULL,
        balance_after INTEGER NOT NULL,
        reason TEXT NOT NULL,
        at INTEGER NOT NULL
    );
    CREATE INDEX coin_moves_user ON coin_moves(user_id, id);`,
];

const SQL = {
    balance: 'SELECT coins FROM users WHERE id = ?',
    setBalance: 'UPDATE users SET coins = ? WHERE id = ?',
    insertMove: 'INSERT INTO coin_moves (user_id, delta, balance_after, reason, at) VALUES (?, ?, ?, ?, ?)',
    movesOf: 'SELECT delta, balance_after, reason FROM coin_moves WHERE user_id = ? ORDER BY id',
    total: 'SELECT COALESCE(SUM(delta), 0) AS moved FROM coin_moves WHERE user_id = ?',
};

// The ledger is opened before the session store (which moves the welcome coins through it), so its
// statements, which read the users table, are prepared at their first use.
function openLedger(database) {
    const { db } = database;
    database.migrate('ledger', STEPS);
    const prepared = {};
    const q = (name) => prepared[name] || (prepared[name] = db.prepare(SQL[name]));

    const moveTx = database.transaction((userId, delta, reason, now) => {
        const row = q('balance').get(userId);
        if (!row) throw new Error(`no user ${userId}`);
        const after = row.coins + delta;
        if (after < 0) throw new InsufficientCoins();
        q('setBalance').run(after, userId);
        q('insertMove').run(userId, delta, after, reason, now);
        return after;
    });

    // Moves `delta` coins (negative to take) and returns the new balance; refuses an overdraft.
    // Called inside another store's transaction it becomes part of it.
    function moveCoins(userId, delta, reason, now = Date.now()) {
        if (!Number.isSafeInteger(delta)) throw new TypeError('a coin movement is a whole number');
        if (typeof reason !== 'string' || reason === '') throw new TypeError('a coin movement needs a reason');
        return moveTx(userId, delta, reason, now);
    }

    return {
        moveCoins,
        balance: (userId) => {
            const row = q('balance').get(userId);
            return row ? row.coins : undefined;
        },
        coinMoves: (userId) => q('movesOf').all(userId),
        // The sum of every movement of `userId`: equal to the balance while the ledger is whole.
        movedTotal: (userId) => q('total').get(userId).moved,
    };
}

module.exports = { openLedger, InsufficientCoins };
