'use strict';
// Quests: daily ones (counted per UTC day) and lifetime ones, advanced by the counts of local play
// ("OT") and by the results of matches and challenges. "CLAIM" pays a completed quest's bonus once,
// on the ledger, then sends that quest's list again (the client emptied it and does not ask) and the
// badge counts. "CNC" carries every badge: my-turn challenges, unseen results, claimable quests.

const { refuser } = require('./common');

const DAY_MS = 24 * 60 * 60 * 1000;

// deps: { store, users, game, log, clock, sendTo }
function createQuests({ store, users, game, log, clock, sendTo }) {
    const refuse = refuser(log);
    const quests = game.social.quests;
    const byId = new Map(quests.map((q) => [q.id, q]));
    const today = () => `d${Math.floor(clock.now() / DAY_MS)}`;
    const periodOf = (quest) => (quest.type === 'daily' ? today() : 'life');

    function progressOf(userId) {
        const rows = new Map();
        for (const r of store.questsOf(userId, today(), 'life')) rows.set(r.quest_id, r);
        return rows;
    }

    function claimable(userId, type) {
        const rows = progressOf(userId);
        return quests.filter((q) => q.type === type && (rows.get(q.id)?.count ?? 0) >= q.count && !rows.get(q.id)?.claimed).length;
    }

    const counters = (userId) => ({
        mtc: String(store.myTurnCount(userId)),
        cptdc: String(store.unseenResults(userId)),
        // Support replies are not counted as unread here; the client reads the key all the same.
        fmc: '0',
        dqc: String(claimable(userId, 'daily')),
        lqc: String(claimable(userId, 'lifetime')),
    });
    const pushCounters = (userId) => sendTo(userId, 'CNC', counters(userId));

    // Adds `counts` ({ six, four, run, wkt, htk, win, play }) to every quest of those keys.
    function advance(userId, counts) {
        let changed = false;
        for (const quest of quests) {
            const amount = counts[quest.key] || 0;
            if (amount <= 0) continue;
            store.addQuest(userId, quest.id, periodOf(quest), amount, quest.count);
            changed = true;
        }
        return changed;
    }

    function list(userId, type) {
        const rows = progressOf(userId);
        return {
            type,
            array: quests.filter((q) => q.type === type).map((q) => {
                const r = rows.get(q.id);
                const count = r ? r.count : 0;
                const done = count >= q.count;
                const claimed = Boolean(r && r.claimed);
                // "claim" frees the row's claim button: only a completed quest not yet claimed offers it.
                return {
                    _id: q.id,
                    title: q.title,
                    status: claimed ? 'Claimed' : done ? 'Completed' : `${count}/${q.count}`,
                    count: q.count,
                    user_count: count,
                    bonus: String(q.bonus),
                    key: q.key,
                    disable: claimed ? 'true' : 'false',
                    claim: done && !claimed ? 'true' : 'false',
                };
            }),
        };
    }

    function claim(ctx, f) {
        const quest = byId.get(f.id);
        if (!quest) return refuse(ctx, 'CLAIM', 'no such quest');
        const period = periodOf(quest);
        const row = store.quest(ctx.userId, quest.id, period);
        if (!row || row.count < quest.count) refuse(ctx, 'CLAIM', 'not complete');
        else if (!store.claimQuest(ctx.userId, quest.id, period, quest.bonus, clock.now())) refuse(ctx, 'CLAIM', 'already claimed');
        else ctx.send('updateCoins', { coins: users.userById(ctx.userId).coins });
        // The client emptied this list and waits for it whatever became of the claim.
        ctx.send('QUESTSR', list(ctx.userId, quest.type));
        ctx.send('CNC', counters(ctx.userId));
        return undefined;
    }

    // Counts of one scoring event of local play; each is range-checked by its field.
    const count = (max) => ({ type: 'integer', min: 0, max });
    const rows = {
        QUESTS: {
            fields: { type: { type: 'string', pattern: /^(daily|lifetime)$/ } },
            handle: (ctx, f) => ctx.send('QUESTSR', list(ctx.userId, f.type)),
        },
        CLAIM: { fields: { id: { type: 'string', max: 32 } }, handle: claim },
        OT: {
            fields: { gt: { type: 'integer', optional: true }, six: count(1), four: count(1), run: count(6), wkt: count(1), htk: count(1) },
            handle(ctx, f) {
                if (advance(ctx.userId, f)) pushCounters(ctx.userId);
            },
        },
    };

    return { rows, advance, counters, pushCounters };
}

module.exports = { createQuests };
