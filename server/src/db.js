'use strict';
// The embedded store: one SQLite file in WAL mode, reached only through the prepared statements
// below. Every coin movement is one transaction that changes the balance and writes its ledger row;
// a balance never goes below zero. Secrets (guest device ids, session tokens) are kept as hashes.

const fs = require('node:fs');
const path = require('node:path');
const Database = require('better-sqlite3');

class InsufficientCoins extends Error {
    constructor() {
        super('not enough coins');
        this.name = 'InsufficientCoins';
    }
}

// Each entry moves the schema one version up; a fresh file runs them all.
const MIGRATIONS = [
    `CREATE TABLE users (
        id TEXT PRIMARY KEY,
        kind TEXT NOT NULL CHECK (kind IN ('guest', 'fb')),
        sno_hash TEXT UNIQUE,
        fb_id TEXT UNIQUE,
        name TEXT NOT NULL,
        picture TEXT NOT NULL,
        coins INTEGER NOT NULL CHECK (coins >= 0),
        runs INTEGER NOT NULL DEFAULT 0,
        hand INTEGER NOT NULL DEFAULT 0 CHECK (hand IN (0, 1)),
        rate_us INTEGER NOT NULL DEFAULT 1,
        feedback_sent INTEGER NOT NULL DEFAULT 0,
        fb_liked INTEGER NOT NULL DEFAULT 0,
        push_flag INTEGER NOT NULL DEFAULT 1,
        kit TEXT NOT NULL,
        created_at INTEGER NOT NULL,
        last_login_at INTEGER NOT NULL,
        CHECK ((kind = 'guest' AND sno_hash IS NOT NULL) OR (kind = 'fb' AND fb_id IS NOT NULL))
    );
    CREATE TABLE sessions (
        user_id TEXT PRIMARY KEY REFERENCES users(id),
        token_hash TEXT NOT NULL UNIQUE,
        expires_at INTEGER NOT NULL
    );
    CREATE TABLE coin_moves (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        user_id TEXT NOT NULL REFERENCES users(id),
        delta INTEGER NOT NULL,
        balance_after INTEGER NOT NULL,
        reason TEXT NOT NULL,
        at INTEGER NOT NULL
    );
    CREATE INDEX coin_moves_user ON coin_moves(user_id, id);`,
];

function migrate(db) {
    const current = db.pragma('user_version', { simple: true });
    for (let version = current; version < MIGRATIONS.length; version++) {
        db.transaction(() => {
            db.exec(MIGRATIONS[version]);
            db.pragma(`user_version = ${version + 1}`);
        })();
    }
}

function openStore(file) {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    const db = new Database(file);
    db.pragma('journal_mode = WAL');
    db.pragma('foreign_keys = ON');
    db.pragma('busy_timeout = 2000');
    migrate(db);

    const q = {
        insertUser: db.prepare(`INSERT INTO users
            (id, kind, sno_hash, fb_id, name, picture, coins, kit, created_at, last_login_at)
            VALUES (@id, @kind, @snoHash, @fbId, @name, @picture, 0, @kit, @now, @now)`),
        userById: db.prepare('SELECT * FROM users WHERE id = ?'),
        userBySno: db.prepare('SELECT * FROM users WHERE sno_hash = ?'),
        userByFb: db.prepare('SELECT * FROM users WHERE fb_id = ?'),
        touchLogin: db.prepare('UPDATE users SET last_login_at = ? WHERE id = ?'),
        renameFb: db.prepare("UPDATE users SET name = ? WHERE id = ? AND kind = 'fb'"),
        balance: db.prepare('SELECT coins FROM users WHERE id = ?'),
        setBalance: db.prepare('UPDATE users SET coins = ? WHERE id = ?'),
        insertMove: db.prepare(
            'INSERT INTO coin_moves (user_id, delta, balance_after, reason, at) VALUES (?, ?, ?, ?, ?)',
        ),
        movesOf: db.prepare('SELECT delta, balance_after, reason FROM coin_moves WHERE user_id = ? ORDER BY id'),
        putSession: db.prepare(`INSERT INTO sessions (user_id, token_hash, expires_at) VALUES (?, ?, ?)
            ON CONFLICT(user_id) DO UPDATE SET token_hash = excluded.token_hash, expires_at = excluded.expires_at`),
        sessionByToken: db.prepare('SELECT user_id, expires_at FROM sessions WHERE token_hash = ?'),
    };

    const moveCoinsTx = db.transaction((userId, delta, reason, now) => {
        const row = q.balance.get(userId);
        if (!row) throw new Error(`no user ${userId}`);
        const after = row.coins + delta;
        if (after < 0) throw new InsufficientCoins();
        q.setBalance.run(after, userId);
        q.insertMove.run(userId, delta, after, reason, now);
        return after;
    });

    // Moves `delta` coins (negative to take) and returns the new balance; refuses an overdraft.
    function moveCoins(userId, delta, reason, now = Date.now()) {
        if (!Number.isSafeInteger(delta)) throw new TypeError('a coin movement is a whole number');
        if (typeof reason !== 'string' || reason === '') throw new TypeError('a coin movement needs a reason');
        return moveCoinsTx(userId, delta, reason, now);
    }

    // A new account and its starting coins, together or not at all.
    const createUserTx = db.transaction((user, startCoins, now) => {
        q.insertUser.run({ ...user, kit: JSON.stringify(user.kit), now });
        if (startCoins > 0) moveCoinsTx(user.id, startCoins, 'welcome', now);
        return q.userById.get(user.id);
    });

    return {
        db,
        moveCoins,
        createUser: (user, startCoins, now = Date.now()) =>
            createUserTx({ snoHash: null, fbId: null, ...user }, startCoins, now),
        userById: (id) => q.userById.get(id),
        userBySnoHash: (hash) => q.userBySno.get(hash),
        userByFbId: (fbId) => q.userByFb.get(fbId),
        touchLogin: (id, now = Date.now()) => q.touchLogin.run(now, id),
        renameFbUser: (id, name) => q.renameFb.run(name, id),
        coinMoves: (id) => q.movesOf.all(id),
        putSession: (userId, tokenHash, expiresAt) => q.putSession.run(userId, tokenHash, expiresAt),
        sessionByTokenHash: (hash) => q.sessionByToken.get(hash),
        close: () => db.close(),
    };
}

module.exports = { openStore, InsufficientCoins };
