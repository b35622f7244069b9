'use strict';
// The lobby's tables: the coin box, per-day reward claims, outstanding video grants, referral coins waiting for
// their owner, the social-network friends each player was paid for inviting, feedback and reports (its own schema steps, domain "lobby"). Coins move only through the ledger.
// The player's switches (hand, push flag, feedback and like flags) are columns of the account, and log-out
// forgets the account's session token; both are written here by their lobby requests.

const MIGRATIONS = [
    `CREATE TABLE lobby_coin_box (
        user_id TEXT PRIMARY KEY REFERENCES users(id),
        ready_at INTEGER NOT NULL
    );
    CREATE TABLE lobby_claims (
        user_id TEXT NOT NULL REFERENCES users(id),
        kind TEXT NOT NULL,
        day TEXT NOT NULL,
        count INTEGER NOT NULL,
        PRIMARY KEY (user_id, kind, day)
    );
    CREATE TABLE lobby_video_grants (
        user_id TEXT PRIMARY KEY REFERENCES users(id),
        open INTEGER NOT NULL CHECK (open >= 0)
    );
    CREATE TABLE lobby_referral (
        user_id TEXT PRIMARY KEY REFERENCES users(id),
        pending INTEGER NOT NULL CHECK (pending >= 0)
    );
    CREATE TABLE lobby_feedback (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        user_id TEXT NOT NULL REFERENCES users(id),
        type TEXT NOT NULL CHECK (type IN ('FEEDBACK', 'REPORT')),
        email TEXT NOT NULL,
        message TEXT NOT NULL,
        about_user TEXT,
        det TEXT NOT NULL,
        at INTEGER NOT NULL
    );`,
    `CREATE TABLE lobby_invited (
        user_id TEXT NOT NULL REFERENCES users(id),
        invited_id TEXT NOT NULL,
        at INTEGER NOT NULL,
        PRIMARY KEY (user_id, invited_id)
    );`,
];

// The UTC day of a time, the period of the per-day limits.
function dayOf(ms) {
    return new Date(ms).toISOString().slice(0, 10);
}

function openLobbyStore(database, ledger) {
    const { db } = database;
    database.migrate('lobby', MIGRATIONS);
    const q = {
        box: db.prepare('SELECT ready_at FROM lobby_coin_box WHERE user_id = ?'),
        putBox: db.prepare(`INSERT INTO lobby_coin_box (user_id, ready_at) VALUES (?, ?)
            ON CONFLICT(user_id) DO UPDATE SET ready_at = excluded.ready_at`),
        claims: db.prepare('SELECT count FROM lobby_claims WHERE user_id = ? AND kind = ? AND day = ?'),
        addClaim: db.prepare(`INSERT INTO lobby_claims (user_id, kind, day, count) VALUES (?, ?, ?, 1)
            ON CONFLICT(user_id, kind, day) DO UPDATE SET count = count + 1`),
        addClaims: db.prepare(`INSERT INTO lobby_claims (user_id, kind, day, count) VALUES (?, ?, ?, ?)
            ON CONFLICT(user_id, kind, day) DO UPDATE SET count = count + excluded.count`),
        invited: db.prepare('SELECT 1 FROM lobby_invited WHERE user_id = ? AND invited_id = ?'),
        addInvited: db.prepare('INSERT INTO lobby_invited (user_id, invited_id, at) VALUES (?, ?, ?)'),
        grants: db.prepare('SELECT open FROM lobby_video_grants WHERE user_id = ?'),
        putGrants: db.prepare(`INSERT INTO lobby_video_grants (user_id, open) VALUES (?, ?)
            ON CONFLICT(user_id) DO UPDATE SET open = excluded.open`),
        referral: db.prepare('SELECT pending FROM lobby_referral WHERE user_id = ?'),
        addReferral: db.prepare(`INSERT INTO lobby_referral (user_id, pending) VALUES (?, ?)
            ON CONFLICT(user_id) DO UPDATE SET pending = pending + excluded.pending`),
        clearReferral: db.prepare('UPDATE lobby_referral SET pending = 0 WHERE user_id = ?'),
        feedback: db.prepare(`INSERT INTO lobby_feedback (user_id, type, email, message, about_user, det, at)
            VALUES (@userId, @type, @email, @message, @aboutUser, @det, @at)`),
        feedbackOf: db.prepare('SELECT type, email, message, about_user, det FROM lobby_feedback WHERE user_id = ? ORDER BY id'),
        setFeedbackSent: db.prepare('UPDATE users SET feedback_sent = 1 WHERE id = ?'),
        setHand: db.prepare('UPDATE users SET hand = ? WHERE id = ?'),
        setPush: db.prepare('UPDATE users SET push_flag = ? WHERE id = ?'),
        setLiked: db.prepare('UPDATE users SET fb_liked = 1 WHERE id = ? AND fb_liked = 0'),
        endSession: db.prepare('DELETE FROM sessions WHERE user_id = ?'),
    };

    // Credits `amount` once while today's claims of `kind` are below `limit`, all in one transaction with the claim's record.
    const claimTx = database.transaction((userId, kind, limit, amount, now) => {
        const day = dayOf(now);
        const row = q.claims.get(userId, kind, day);
        if (row && row.count >= limit) return null;
        q.addClaim.run(userId, kind, day);
        return ledger.moveCoins(userId, amount, kind, now);
    });

    // Pays `each` per invited id not paid for before, up to `limit` ids a day; the ids paid, the day's count
    // and the credit are one transaction. Returns { paid, balance } (balance null when nothing was paid).
    const inviteTx = database.transaction((userId, invitedIds, each, limit, now) => {
        const day = dayOf(now);
        const row = q.claims.get(userId, 'invite', day);
        let left = limit - (row ? row.count : 0);
        let paid = 0;
        for (const id of invitedIds) {
            if (left <= 0) break;
            if (q.invited.get(userId, id)) continue;
            q.addInvited.run(userId, id, now);
            paid++;
            left--;
        }
        if (paid === 0) return { paid, balance: null };
        q.addClaims.run(userId, 'invite', day, paid);
        return { paid, balance: ledger.moveCoins(userId, paid * each, 'invite', now) };
    });

    const collectBoxTx = database.transaction((userId, amount, period, now) => {
        const box = q.box.get(userId);
        if (!box || box.ready_at > now) return null;
        q.putBox.run(userId, now + period);
        return ledger.moveCoins(userId, amount, 'coin box', now);
    });

    const likeTx = database.transaction((userId, amount, now) => {
        if (q.setLiked.run(userId).changes === 0) return null;
        return ledger.moveCoins(userId, amount, 'like', now);
    });

    const grantVideoTx = database.transaction((userId, limit, now) => {
        const day = dayOf(now);
        const used = q.claims.get(userId, 'video grant', day);
        if (used && used.count >= limit) return false;
        q.addClaim.run(userId, 'video grant', day);
        const open = q.grants.get(userId);
        q.putGrants.run(userId, (open ? open.open : 0) + 1);
        return true;
    });

    const payVideoTx = database.transaction((userId, amount, now) => {
        const open = q.grants.get(userId);
        if (!open || open.open < 1) return null;
        q.putGrants.run(userId, open.open - 1);
        return ledger.moveCoins(userId, amount, 'video', now);
    });

    const payReferralTx = database.transaction((userId, now) => {
        const row = q.referral.get(userId);
        if (!row || row.pending <= 0) return { paid: 0, balance: null };
        q.clearReferral.run(userId);
        return { paid: row.pending, balance: ledger.moveCoins(userId, row.pending, 'referral', now) };
    });

    return {
        // The coin box: the time it can be collected, set up a period ahead on the first visit.
        boxReadyAt(userId, period, now) {
            const box = q.box.get(userId);
            if (box) return box.ready_at;
            q.putBox.run(userId, now + period);
            return now + period;
        },
        // The new balance, or null when the box is not ready yet.
        collectBox: (userId, amount, period, now) => collectBoxTx(userId, amount, period, now),
        // The new balance, or null when today's claims of `kind` are used up.
        claimDaily: (userId, kind, limit, amount, now) => claimTx(userId, kind, limit, amount, now),
        claimsToday: (userId, kind, now) => (q.claims.get(userId, kind, dayOf(now)) || { count: 0 }).count,
        // Liking the page pays once per account.
        claimLike: (userId, amount, now) => likeTx(userId, amount, now),
        payInvites: (userId, invitedIds, each, limit, now) => inviteTx(userId, invitedIds, each, limit, now),
        grantVideo: (userId, limit, now) => grantVideoTx(userId, limit, now),
        payVideo: (userId, amount, now) => payVideoTx(userId, amount, now),
        addReferral: (userId, coins) => q.addReferral.run(userId, coins),
        payReferral: (userId, now) => payReferralTx(userId, now),
        saveFeedback(entry, markSent) {
            database.transaction(() => {
                q.feedback.run(entry);
                if (markSent) q.setFeedbackSent.run(entry.userId);
            })();
        },
        feedbackOf: (userId) => q.feedbackOf.all(userId),
        setHand: (userId, hand) => q.setHand.run(hand, userId),
        setPush: (userId, on) => q.setPush.run(on ? 1 : 0, userId),
        endSession: (userId) => q.endSession.run(userId),
    };
}

module.exports = { openLobbyStore, dayOf };
