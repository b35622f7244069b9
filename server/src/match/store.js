'use strict';
// The live tables in the database: each table's state as of its last completed ball, and every coin
// movement of a table (bets held, the winner's pay, refunds) together with the table's state change
// in one transaction, so that a restart finds either both or neither.

const { InsufficientCoins } = require('../ledger');

const STEPS = [
    `CREATE TABLE live_tables (
        id TEXT PRIMARY KEY,
        status TEXT NOT NULL CHECK (status IN ('running', 'settled')),
        state TEXT NOT NULL,
        updated_at INTEGER NOT NULL
    );
    CREATE INDEX live_tables_status ON live_tables(status, updated_at);`,
];

// deps: { database, ledger, users }
function openMatchStore({ database, ledger, users }) {
    const { db } = database;
    database.migrate('match', STEPS);
    const q = {
        insert: db.prepare('INSERT INTO live_tables (id, status, state, updated_at) VALUES (?, ?, ?, ?)'),
        save: db.prepare("UPDATE live_tables SET state = ?, updated_at = ? WHERE id = ? AND status = 'running'"),
        settle: db.prepare("UPDATE live_tables SET status = 'settled', state = ?, updated_at = ? WHERE id = ? AND status = 'running'"),
        running: db.prepare("SELECT id, state FROM live_tables WHERE status = 'running' ORDER BY updated_at"),
        status: db.prepare('SELECT status FROM live_tables WHERE id = ?'),
    };

    // Opens a table and holds each human player's bet, all or nothing. Returns the user ids that
    // could not pay (then nothing was written).
    const openTx = database.transaction((id, state, holders, bet, now) => {
        q.insert.run(id, 'running', JSON.stringify(state), now);
        for (const userId of holders) ledger.moveCoins(userId, -bet, `bet:${id}`, now);
    });

    function openTable(id, state, holders, bet, now) {
        try {
            openTx(id, state, holders, bet, now);
            return [];
        } catch (err) {
            if (!(err instanceof InsufficientCoins)) throw err;
            return holders.filter((userId) => (users.userById(userId)?.coins ?? 0) < bet);
        }
    }

    function saveTable(id, state, now) {
        q.save.run(JSON.stringify(state), now, id);
    }

    // Pays each { userId, amount, reason } and marks the table settled, once: a table already settled
    // pays nothing again. Returns whether it paid.
    const settleTx = database.transaction((id, state, payments, now) => {
        const row = q.status.get(id);
        if (!row || row.status !== 'running') return false;
        for (const p of payments) if (p.amount > 0) ledger.moveCoins(p.userId, p.amount, `${p.reason}:${id}`, now);
        q.settle.run(JSON.stringify(state), now, id);
        return true;
    });

    return {
        openTable,
        saveTable,
        settleTable: (id, state, payments, now) => settleTx(id, state, payments, now),
        runningTables: () => q.running.all().map((row) => ({ id: row.id, state: JSON.parse(row.state) })),
    };
}

module.exports = { openMatchStore };
