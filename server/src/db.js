'use strict';
// The one database handle every domain's store works over: one SQLite file in WAL mode. Each store
// creates its own tables through migrate(domain, steps): the steps move that domain's schema one
// version up each, and the version reached is kept per domain, so stores are added and grown apart.
// Stores reach the file only through prepared statements; outside input never becomes SQL text.

const fs = require('node:fs');
const path = require('node:path');
const Database = require('better-sqlite3');

// Files written before tables were kept per domain held the users, sessions and coin tables at
// user_version 1; they count as the first version of those two domains.
const EARLIER_LAYOUT = { session: 1, ledger: 1 };

function openDatabase(file) {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    const db = new Database(file);
    db.pragma('journal_mode = WAL');
    db.pragma('foreign_keys = ON');
    db.pragma('busy_timeout = 2000');
    db.exec('CREATE TABLE IF NOT EXISTS schema_versions (domain TEXT PRIMARY KEY, version INTEGER NOT NULL)');
    if (db.pragma('user_version', { simple: true }) === 1) {
        db.transaction(() => {
            const put = db.prepare('INSERT OR IGNORE INTO schema_versions (domain, version) VALUES (?, ?)');
            for (const [domain, version] of Object.entries(EARLIER_LAYOUT)) put.run(domain, version);
            db.pragma('user_version = 0');
        })();
    }
    const getVersion = db.prepare('SELECT version FROM schema_versions WHERE domain = ?');
    const setVersion = db.prepare(`INSERT INTO schema_versions (domain, version) VALUES (?, ?)
        ON CONFLICT(domain) DO UPDATE SET version = excluded.version`);

    // Runs the steps of `domain` its file has not seen yet, each in its own transaction.
    function migrate(domain, steps) {
        const row = getVersion.get(domain);
        for (let version = row ? row.version : 0; version < steps.length; version++) {
            db.transaction(() => {
                db.exec(steps[version]);
                setVersion.run(domain, version + 1);
            })();
        }
    }

    return {
        db,
        migrate,
        version: (domain) => (getVersion.get(domain) || { version: 0 }).version,
        // fn runs in one transaction (nested calls become savepoints); a throw undoes all of it.
        transaction: (fn) => db.transaction(fn),
        close: () => db.close(),
    };
}

module.exports = { openDatabase };
