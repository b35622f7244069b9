'use strict';
// The accounts and their session tokens. Secrets (guest device ids, session tokens) are kept only as
// hashes. A new account and its welcome coins (through the ledger) are made together or not at all.

const STEPS = [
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
    );`,
];

function openSessionStore(database, ledger) {
    const { db } = database;
    database.migrate('session', STEPS);
    const q = {
        insertUser: db.prepare(`INSERT INTO users
            (id, kind, sno_hash, fb_id, name, picture, coins, kit, created_at, last_login_at)
            VALUES (@id, @kind, @snoHash, @fbId, @name, @picture, 0, @kit, @now, @now)`),
        userById: db.prepare('SELECT * FROM users WHERE id = ?'),
        userBySno: db.prepare('SELECT * FROM users WHERE sno_hash = ?'),
        userByFb: db.prepare('SELECT * FROM users WHERE fb_id = ?'),
        touchLogin: db.prepare('UPDATE users SET last_login_at = ? WHERE id = ?'),
        renameFb: db.prepare("UPDATE users SET name = ? WHERE id = ? AND kind = 'fb'"),
        putSession: db.prepare(`INSERT INTO sessions (user_id, token_hash, expires_at) VALUES (?, ?, ?)
            ON CONFLICT(user_id) DO UPDATE SET token_hash = excluded.token_hash, expires_at = excluded.expires_at`),
        sessionByToken: db.prepare('SELECT user_id, expires_at FROM sessions WHERE token_hash = ?'),
    };

    const createUserTx = database.transaction((user, startCoins, now) => {
        q.insertUser.run({ ...user, kit: JSON.stringify(user.kit), now });
        if (startCoins > 0) ledger.moveCoins(user.id, startCoins, 'welcome', now);
        return q.userById.get(user.id);
    });

    return {
        // user: { id, kind: 'guest'|'fb', snoHash | fbId, name, picture, kit }; returns the stored row.
        createUser: (user, startCoins, now = Date.now()) => createUserTx({ snoHash: null, fbId: null, ...user }, startCoins, now),
        userById: (id) => q.userById.get(id),
        userBySnoHash: (hash) => q.userBySno.get(hash),
        userByFbId: (fbId) => q.userByFb.get(fbId),
        touchLogin: (id, now = Date.now()) => q.touchLogin.run(now, id),
        renameFbUser: (id, name) => q.renameFb.run(name, id),
        putSession: (userId, tokenHash, expiresAt) => q.putSession.run(userId, tokenHash, expiresAt),
        sessionByTokenHash: (hash) => q.sessionByToken.get(hash),
    };
}

module.exports = { openSessionStore };
