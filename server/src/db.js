'use strict';
// The one database handle every domain's store works over: one SQLite file in WAL mode. Each store
// creates its own tables through migrate(domain, steps): the steps move that domain's schema one
// version up each, and the version reached is kept per domain, so stores are added and grown apart.
// Stores reach the file only through prepared statements; outside input never becomes SQL text.

const fs = require('node:fs');
const path = require('node:path');
const { Worker } = require('node:worker_threads');
const Database = require('better-sqlite3');

const CHECKPOINT_MS = 1000;

// Files written before tables were kept per domain held the users, sessions and coin tables at
// user_version 1; they count as the first version of those two domains.
const EARLIER_LAYOUT = { session: 1, ledger: 1 };

function openDatabase(file) {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    const db = new Database(file);
    db.pragma('journal_mode = WAL');
    // In WAL mode NORMAL keeps the file consistent through any crash and every commit through a
    // crash of the server process; only a power cut or an operating-system crash may lose the last
    // commits. FULL would make every commit wait for the disk with the event loop stopped.
    db.pragma('synchronous = NORMAL');
    // The checkpoints (which do wait for the disk) run in a worker thread of their own; this
    // connection checkpoints only when the log outgrows what the worker keeps up with (a long
    // burst of writes), so that the log is always reset before it grows past about 16 MB.
    db.pragma('wal_autocheckpoint = 4000');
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

    const checkpointer = new Worker(path.join(__dirname, 'checkpoint.js'), { workerData: { file, intervalMs: CHECKPOINT_MS } });
    checkpointer.unref();
    checkpointer.on('error', () => {}); // the checkpoints are an optimisation; the file never depends on them
    const stopped = new Promise((resolve) => checkpointer.once('exit', resolve));

    return {
        db,
        migrate,
        version: (domain) => (getVersion.get(domain) || { version: 0 }).version,
        // fn runs in one transaction (nested calls become savepoints); a throw undoes all of it.
        transaction: (fn) => db.transaction(fn),
        // Closes this connection at once; the checkpoint worker closes its own (the last, so it
        // moves what is left of the log into the file) and the promise resolves when it ended.
        close: () => {
            db.close();
            checkpointer.ref(); // kept alive until the worker has ended
            checkpointer.postMessage('stop');
            return stopped;
        },
    };
}

module.exports = { openDatabase };
