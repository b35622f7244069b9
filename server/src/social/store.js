'use strict';
// The social tables: the friend graph (buddies, pending buddy requests, blocks), conversations and
// the support conversation, owned kit items and the worn kit's item ids, profile statistics, quest
// progress and the challenges. The worn kit's colours stay in the account's "kit" column, which the
// profile and the live match read; statistics keep the account's "runs" column in step.

const STEPS = [
    `CREATE TABLE social_buddies (
        user_id TEXT NOT NULL REFERENCES users(id),
        other_id TEXT NOT NULL REFERENCES users(id),
        since INTEGER NOT NULL,
        PRIMARY KEY (user_id, other_id)
    );
    CREATE TABLE social_requests (
        from_id TEXT NOT NULL REFERENCES users(id),
        to_id TEXT NOT NULL REFERENCES users(id),
        at INTEGER NOT NULL,
        PRIMARY KEY (from_id, to_id)
    );
    CREATE INDEX social_requests_to ON social_requests(to_id, at);
    CREATE TABLE social_blocks (
        user_id TEXT NOT NULL REFERENCES users(id),
        blocked_id TEXT NOT NULL REFERENCES users(id),
        at INTEGER NOT NULL,
        PRIMARY KEY (user_id, blocked_id)
    );
    CREATE TABLE social_messages (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        from_id TEXT NOT NULL REFERENCES users(id),
        to_id TEXT NOT NULL REFERENCES users(id),
        msg TEXT NOT NULL,
        at INTEGER NOT NULL,
        read INTEGER NOT NULL DEFAULT 0
    );
    CREATE INDEX social_messages_pair ON social_messages(from_id, to_id, id);
    CREATE INDEX social_messages_to ON social_messages(to_id, read);
    CREATE TABLE social_cleared (
        user_id TEXT NOT NULL REFERENCES users(id),
        partner_id TEXT NOT NULL,
        upto INTEGER NOT NULL,
        PRIMARY KEY (user_id, partner_id)
    );
    CREATE TABLE social_support (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        user_id TEXT NOT NULL REFERENCES users(id),
        from_support INTEGER NOT NULL,
        msg TEXT NOT NULL,
        at INTEGER NOT NULL
    );
    CREATE INDEX social_support_user ON social_support(user_id, id);
    CREATE TABLE social_owned (
        user_id TEXT NOT NULL REFERENCES users(id),
        item_id TEXT NOT NULL,
        PRIMARY KEY (user_id, item_id)
    );
    CREATE TABLE social_worn (
        user_id TEXT PRIMARY KEY REFERENCES users(id),
        item_ids TEXT NOT NULL
    );
    CREATE TABLE social_stats (
        user_id TEXT PRIMARY KEY REFERENCES users(id),
        runs INTEGER NOT NULL DEFAULT 0,
        wickets INTEGER NOT NULL DEFAULT 0,
        sixes INTEGER NOT NULL DEFAULT 0,
        fours INTEGER NOT NULL DEFAULT 0,
        won INTEGER NOT NULL DEFAULT 0,
        played INTEGER NOT NULL DEFAULT 0,
        high_run INTEGER NOT NULL DEFAULT 0,
        outs INTEGER NOT NULL DEFAULT 0,
        balls_bowled INTEGER NOT NULL DEFAULT 0,
        runs_given INTEGER NOT NULL DEFAULT 0
    );
    CREATE INDEX social_stats_runs ON social_stats(runs DESC);
    CREATE INDEX social_stats_wickets ON social_stats(wickets DESC);
    CREATE INDEX users_coins ON users(coins DESC);
    CREATE TABLE social_quests (
        user_id TEXT NOT NULL REFERENCES users(id),
        quest_id TEXT NOT NULL,
        period TEXT NOT NULL,
        count INTEGER NOT NULL DEFAULT 0,
        claimed INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY (user_id, quest_id, period)
    );
    CREATE TABLE social_challenges (
        id TEXT PRIMARY KEY,
        gt INTEGER NOT NULL,
        challenger TEXT NOT NULL REFERENCES users(id),
        opponent TEXT NOT NULL REFERENCES users(id),
        overs INTEGER NOT NULL,
        bet INTEGER NOT NULL,
        status TEXT NOT NULL CHECK (status IN ('first', 'waiting', 'second', 'done')),
        result TEXT,
        result_id TEXT,
        state TEXT NOT NULL,
        created_at INTEGER NOT NULL,
        updated_at INTEGER NOT NULL,
        seen_challenger INTEGER NOT NULL DEFAULT 0,
        seen_opponent INTEGER NOT NULL DEFAULT 0
    );
    CREATE INDEX social_challenges_challenger ON social_challenges(challenger, status, updated_at);
    CREATE INDEX social_challenges_opponent ON social_challenges(opponent, status, updated_at);`,
    // The players who signed in most recently, for a challenge against a random opponent.
    'CREATE INDEX users_last_login ON users(last_login_at DESC);',
];

const STAT_ZERO = { runs: 0, wickets: 0, sixes: 0, fours: 0, won: 0, played: 0, high_run: 0, outs: 0, balls_bowled: 0, runs_given: 0 };

function openSocialStore(database, ledger) {
    const { db } = database;
    database.migrate('social', STEPS);
    const q = {};
    const sql = {
        isBuddy: 'SELECT 1 FROM social_buddies WHERE user_id = ? AND other_id = ?',
        addBuddy: 'INSERT OR IGNORE INTO social_buddies (user_id, other_id, since) VALUES (?, ?, ?)',
        dropBuddy: 'DELETE FROM social_buddies WHERE user_id = ? AND other_id = ?',
        buddies: `SELECT u.id, u.name, u.picture, COALESCE(s.runs, 0) AS runs, COALESCE(s.wickets, 0) AS wickets
            FROM social_buddies b JOIN users u ON u.id = b.other_id LEFT JOIN social_stats s ON s.user_id = u.id
            WHERE b.user_id = ? ORDER BY b.since DESC LIMIT ?`,
        buddyCount: 'SELECT COUNT(*) AS n FROM social_buddies WHERE user_id = ?',
        hasRequest: 'SELECT 1 FROM social_requests WHERE from_id = ? AND to_id = ?',
        addRequest: 'INSERT OR IGNORE INTO social_requests (from_id, to_id, at) VALUES (?, ?, ?)',
        dropRequest: 'DELETE FROM social_requests WHERE from_id = ? AND to_id = ?',
        requestCount: 'SELECT COUNT(*) AS n FROM social_requests WHERE to_id = ?',
        requestsTo: `SELECT u.id, u.name, u.picture FROM social_requests r JOIN users u ON u.id = r.from_id
            WHERE r.to_id = ? ORDER BY r.at DESC LIMIT ?`,
        isBlocked: 'SELECT 1 FROM social_blocks WHERE user_id = ? AND blocked_id = ?',
        addBlock: 'INSERT OR IGNORE INTO social_blocks (user_id, blocked_id, at) VALUES (?, ?, ?)',
        dropBlock: 'DELETE FROM social_blocks WHERE user_id = ? AND blocked_id = ?',
        recentOthers: `SELECT u.id FROM users u WHERE u.id <> @me
            AND NOT EXISTS (SELECT 1 FROM social_blocks WHERE user_id = @me AND blocked_id = u.id)
            AND NOT EXISTS (SELECT 1 FROM social_blocks WHERE user_id = u.id AND blocked_id = @me)
            ORDER BY u.last_login_at DESC LIMIT @limit`,
        blocked: `SELECT u.id, u.name, u.picture, COALESCE(s.runs, 0) AS runs, COALESCE(s.wickets, 0) AS wickets
            FROM social_blocks b JOIN users u ON u.id = b.blocked_id LEFT JOIN social_stats s ON s.user_id = u.id
            WHERE b.user_id = ? ORDER BY b.at DESC LIMIT ?`,

        addMessage: 'INSERT INTO social_messages (from_id, to_id, msg, at) VALUES (?, ?, ?, ?)',
        conversation: `SELECT m.from_id, m.to_id, m.msg FROM social_messages m
            WHERE ((m.from_id = @me AND m.to_id = @other) OR (m.from_id = @other AND m.to_id = @me))
              AND m.id > COALESCE((SELECT upto FROM social_cleared WHERE user_id = @me AND partner_id = @other), 0)
            ORDER BY m.id DESC LIMIT @limit`,
        partners: `SELECT partner, MAX(id) AS last, MIN(unread) AS seen FROM (
                SELECT to_id AS partner, id, 1 AS unread FROM social_messages WHERE from_id = @me
                UNION ALL
                SELECT from_id AS partner, id, read AS unread FROM social_messages WHERE to_id = @me
            ) x
            WHERE id > COALESCE((SELECT upto FROM social_cleared WHERE user_id = @me AND partner_id = partner), 0)
            GROUP BY partner ORDER BY last DESC LIMIT @limit`,
        lastId: 'SELECT COALESCE(MAX(id), 0) AS id FROM social_messages',
        clear: `INSERT INTO social_cleared (user_id, partner_id, upto) VALUES (?, ?, ?)
            ON CONFLICT(user_id, partner_id) DO UPDATE SET upto = excluded.upto`,
        markRead: 'UPDATE social_messages SET read = 1 WHERE to_id = ? AND from_id = ? AND read = 0',
        unreadPartners: `SELECT COUNT(DISTINCT from_id) AS n FROM social_messages m
            WHERE to_id = @me AND read = 0
              AND id > COALESCE((SELECT upto FROM social_cleared WHERE user_id = @me AND partner_id = m.from_id), 0)`,
        addSupport: 'INSERT INTO social_support (user_id, from_support, msg, at) VALUES (?, ?, ?, ?)',
        support: 'SELECT from_support, msg FROM social_support WHERE user_id = ? ORDER BY id DESC LIMIT ?',

        owned: 'SELECT item_id FROM social_owned WHERE user_id = ?',
        own: 'INSERT OR IGNORE INTO social_owned (user_id, item_id) VALUES (?, ?)',
        worn: 'SELECT item_ids FROM social_worn WHERE user_id = ?',
        wear: `INSERT INTO social_worn (user_id, item_ids) VALUES (?, ?)
            ON CONFLICT(user_id) DO UPDATE SET item_ids = excluded.item_ids`,
        setKit: 'UPDATE users SET kit = ? WHERE id = ?',
        setProfile: 'UPDATE users SET name = ?, picture = ? WHERE id = ?',

        stats: 'SELECT * FROM social_stats WHERE user_id = ?',
        addStats: `INSERT INTO social_stats (user_id, runs, wickets, sixes, fours, won, played, high_run, outs, balls_bowled, runs_given)
            VALUES (@id, @runs, @wickets, @sixes, @fours, @won, 1, @runs, @outs, @balls, @given)
            ON CONFLICT(user_id) DO UPDATE SET runs = runs + @runs, wickets = wickets + @wickets, sixes = sixes + @sixes,
                fours = fours + @fours, won = won + @won, played = played + 1, high_run = MAX(high_run, @runs),
                outs = outs + @outs, balls_bowled = balls_bowled + @balls, runs_given = runs_given + @given`,
        addUserRuns: 'UPDATE users SET runs = runs + ? WHERE id = ?',

        quest: 'SELECT count, claimed FROM social_quests WHERE user_id = ? AND quest_id = ? AND period = ?',
        questsOf: 'SELECT quest_id, count, claimed FROM social_quests WHERE user_id = ? AND period IN (?, ?)',
        addQuest: `INSERT INTO social_quests (user_id, quest_id, period, count) VALUES (?, ?, ?, ?)
            ON CONFLICT(user_id, quest_id, period) DO UPDATE SET count = MIN(count + excluded.count, ?)`,
        claimQuest: 'UPDATE social_quests SET claimed = 1 WHERE user_id = ? AND quest_id = ? AND period = ? AND claimed = 0',

        putChallenge: `INSERT INTO social_challenges (id, gt, challenger, opponent, overs, bet, status, state, created_at, updated_at)
            VALUES (@id, @gt, @challenger, @opponent, @overs, @bet, @status, @state, @now, @now)`,
        saveChallenge: `UPDATE social_challenges SET status = @status, result = @result, result_id = @resultId, state = @state,
            updated_at = @now WHERE id = @id AND status <> 'done'`,
        challenge: 'SELECT * FROM social_challenges WHERE id = ?',
        myTurn: `SELECT * FROM social_challenges WHERE opponent = ? AND status = 'waiting' AND gt = 2 ORDER BY updated_at DESC LIMIT ?`,
        theirTurn: `SELECT * FROM social_challenges WHERE challenger = ? AND status IN ('waiting', 'second') AND gt = 2 ORDER BY updated_at DESC LIMIT ?`,
        results: `SELECT * FROM social_challenges WHERE status = 'done' AND gt = @gt AND (challenger = @me OR opponent = @me)
            ORDER BY updated_at DESC LIMIT @limit`,
        myTurnCount: "SELECT COUNT(*) AS n FROM social_challenges WHERE opponent = ? AND status = 'waiting'",
        unseen: `SELECT COUNT(*) AS n FROM social_challenges WHERE status = 'done'
            AND ((challenger = @me AND seen_challenger = 0) OR (opponent = @me AND seen_opponent = 0))`,
        seeChallenger: "UPDATE social_challenges SET seen_challenger = 1 WHERE challenger = ? AND status = 'done' AND gt = ?",
        seeOpponent: "UPDATE social_challenges SET seen_opponent = 1 WHERE opponent = ? AND status = 'done' AND gt = ?",
        openChallenges: "SELECT * FROM social_challenges WHERE status IN ('first', 'second') ORDER BY updated_at",
    };
    for (const [name, text] of Object.entries(sql)) q[name] = db.prepare(text);
    const has = (stmt, ...args) => Boolean(stmt.get(...args));

    // A buddy request that crosses one the other way makes them buddies at once.
    const acceptTx = database.transaction((me, other, now) => {
        if (!has(q.hasRequest, other, me)) return false;
        q.dropRequest.run(other, me);
        q.dropRequest.run(me, other);
        q.addBuddy.run(me, other, now);
        q.addBuddy.run(other, me, now);
        return true;
    });
    const blockTx = database.transaction((me, other, now) => {
        q.addBlock.run(me, other, now);
        q.dropBuddy.run(me, other);
        q.dropBuddy.run(other, me);
        q.dropRequest.run(me, other);
        q.dropRequest.run(other, me);
    });

    const buyTx = database.transaction((userId, items, price, now) => {
        ledger.moveCoins(userId, -price, `kit:${items.join(',')}`.slice(0, 200), now);
        for (const id of items) q.own.run(userId, id);
    });
    const wearTx = database.transaction((userId, kit, itemIds) => {
        q.setKit.run(JSON.stringify(kit), userId);
        q.wear.run(userId, JSON.stringify(itemIds));
    });
    const statsTx = database.transaction((rows) => {
        for (const r of rows) {
            q.addStats.run(r);
            if (r.runs > 0) q.addUserRuns.run(r.runs, r.id);
        }
    });
    // Pays a claimed quest once: the claim mark and the coins in one transaction.
    const claimTx = database.transaction((userId, questId, period, bonus, now) => {
        if (q.claimQuest.run(userId, questId, period).changes !== 1) return false;
        if (bonus > 0) ledger.moveCoins(userId, bonus, `quest:${questId}:${period}`, now);
        return true;
    });
    // Opens a challenge holding the bet of each of `holders`, all or nothing.
    const openChallengeTx = database.transaction((row, holders, now) => {
        for (const id of holders) ledger.moveCoins(id, -row.bet, `challenge:${row.id}`, now);
        q.putChallenge.run({ ...row, state: JSON.stringify(row.state), now });
    });
    // Saves a challenge's change together with its coin movements; a finished one pays nothing again.
    const settleChallengeTx = database.transaction((row, payments, now) => {
        const current = q.challenge.get(row.id);
        if (!current || current.status === 'done') return false;
        for (const p of payments) ledger.moveCoins(p.userId, p.amount, `${p.reason}:${row.id}`, now);
        q.saveChallenge.run({ id: row.id, status: row.status, result: row.result || null, resultId: row.resultId || null, state: JSON.stringify(row.state), now });
        return true;
    });

    // Leaderboards by runs, wickets or coins, read along their indexes; ties go by account id.
    const BOARDS = {
        run: { from: 'social_stats s JOIN users u ON u.id = s.user_id', value: 's.runs' },
        wic: { from: 'social_stats s JOIN users u ON u.id = s.user_id', value: 's.wickets' },
        coin: { from: 'users u', value: 'u.coins' },
    };
    const board = {};
    for (const [type, b] of Object.entries(BOARDS)) {
        board[type] = {
            top: db.prepare(`SELECT u.id, u.name, u.picture, ${b.value} AS value FROM ${b.from} ORDER BY ${b.value} DESC, u.id LIMIT ?`),
            valueOf: db.prepare(`SELECT ${b.value} AS value FROM ${b.from} WHERE u.id = ?`),
            above: db.prepare(`SELECT COUNT(*) AS n FROM ${b.from} WHERE ${b.value} > @v OR (${b.value} = @v AND u.id < @id)`),
        };
    }
    const friendsBoard = (type) => db.prepare(`SELECT u.id, u.name, u.picture, COALESCE(${BOARDS[type].value}, 0) AS value
        FROM users u LEFT JOIN social_stats s ON s.user_id = u.id
        WHERE u.id = @me OR u.id IN (SELECT other_id FROM social_buddies WHERE user_id = @me LIMIT @limit)
        ORDER BY value DESC, u.id`);
    for (const type of Object.keys(BOARDS)) board[type].friends = friendsBoard(type);

    const challengeOf = (row) => row && { ...row, resultId: row.result_id, state: JSON.parse(row.state) };

    return {
        isBuddy: (a, b) => has(q.isBuddy, a, b),
        buddies: (userId, limit) => q.buddies.all(userId, limit),
        buddyCount: (userId) => q.buddyCount.get(userId).n,
        hasRequest: (from, to) => has(q.hasRequest, from, to),
        addRequest: (from, to, now) => q.addRequest.run(from, to, now).changes === 1,
        dropRequest: (from, to) => q.dropRequest.run(from, to).changes === 1,
        requestsTo: (userId, limit) => q.requestsTo.all(userId, limit),
        requestCount: (userId) => q.requestCount.get(userId).n,
        accept: (me, other, now) => acceptTx(me, other, now),
        isBlocked: (by, whom) => has(q.isBlocked, by, whom),
        eitherBlocked: (a, b) => has(q.isBlocked, a, b) || has(q.isBlocked, b, a),
        block: (me, other, now) => blockTx(me, other, now),
        unblock: (me, other) => q.dropBlock.run(me, other).changes === 1,
        blocked: (userId, limit) => q.blocked.all(userId, limit),
        // Up to `limit` ids of the players who signed in last, without `me` and anyone either side blocked.
        recentOthers: (me, limit) => q.recentOthers.all({ me, limit }).map((r) => r.id),

        addMessage: (from, to, msg, now) => q.addMessage.run(from, to, msg, now),
        conversation: (me, other, limit) => q.conversation.all({ me, other, limit }),
        partners: (me, limit) => q.partners.all({ me, limit }),
        clearConversation: (me, other) => q.clear.run(me, other, q.lastId.get().id),
        markRead: (me, from) => q.markRead.run(me, from).changes,
        unreadCount: (me) => q.unreadPartners.get({ me }).n,
        addSupport: (userId, fromSupport, msg, now) => q.addSupport.run(userId, fromSupport ? 1 : 0, msg, now),
        support: (userId, limit) => q.support.all(userId, limit),

        owned: (userId) => new Set(q.owned.all(userId).map((r) => r.item_id)),
        buy: (userId, items, price, now) => buyTx(userId, items, price, now),
        wornIds: (userId) => {
            const row = q.worn.get(userId);
            return row ? JSON.parse(row.item_ids) : null;
        },
        wear: (userId, kit, itemIds) => wearTx(userId, kit, itemIds),
        setProfile: (userId, name, picture) => q.setProfile.run(name, picture, userId),

        stats: (userId) => q.stats.get(userId) || { ...STAT_ZERO },
        addStats: (rows) => statsTx(rows),

        questsOf: (userId, daily, lifetime) => q.questsOf.all(userId, daily, lifetime),
        quest: (userId, questId, period) => q.quest.get(userId, questId, period),
        addQuest: (userId, questId, period, amount, cap) => q.addQuest.run(userId, questId, period, amount, cap),
        claimQuest: (userId, questId, period, bonus, now) => claimTx(userId, questId, period, bonus, now),

        openChallenge: (row, holders, now) => openChallengeTx(row, holders, now),
        settleChallenge: (row, payments, now) => settleChallengeTx(row, payments, now),
        challenge: (id) => challengeOf(q.challenge.get(id)),
        myTurn: (userId, limit) => q.myTurn.all(userId, limit).map(challengeOf),
        theirTurn: (userId, limit) => q.theirTurn.all(userId, limit).map(challengeOf),
        results: (userId, gt, limit) => q.results.all({ me: userId, gt, limit }).map(challengeOf),
        myTurnCount: (userId) => q.myTurnCount.get(userId).n,
        unseenResults: (userId) => q.unseen.get({ me: userId }).n,
        seeResults: (userId, gt) => {
            q.seeChallenger.run(userId, gt);
            q.seeOpponent.run(userId, gt);
        },
        boardTop: (type, limit) => board[type].top.all(limit),
        boardFriends: (type, me, limit) => board[type].friends.all({ me, limit }),
        // The player's place on the global board of `type` (1 is first).
        boardPosition: (type, userId) => {
            const row = board[type].valueOf.get(userId);
            const v = row ? row.value : 0;
            return board[type].above.get({ v, id: userId }).n + 1;
        },
        playingChallenges: () => q.openChallenges.all().map(challengeOf),
        db,
    };
}

module.exports = { openSocialStore };
