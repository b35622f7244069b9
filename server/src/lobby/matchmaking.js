'use strict';
// Matchmaking for the live match: the bets offered ("BETLIST"), the play request ("PR") that waits
// for a partner of the same overs and bet (or the server's robot after a while), the toss and the
// bat-or-bowl choice ("TSP", "FINALTABLE"), backing out ("PRC") and going home ("HOME"), and the table of an
// accepted friend's play request (startFriendMatch). A bet is
// checked against the balance (a bet may equal it) and held on the ledger when the table opens.
// The same request for a challenge: a real-time one waits in a queue of its own for a second player
// (never a robot), a turn-based one opens at once against a random player who signed in lately.

const ID = { type: 'string', optional: true, max: 64 };
const LIVE = 1;
const TB = 2;
const RT = 3;

// deps: { users, values, log, timers, match, profile(userId), social() (the social domain), challengeOvers }
function createMatchmaking({ users, values, log, timers, match, profile, social, challengeOvers }) {
    // "gt:overs:bet" -> waiting entries in arrival order: { userId, robot (timer) }
    const queues = new Map();
    const waiting = new Map(); // userId -> { key, entry }

    const NEC = { en: 'NEC', msg: "You don't have enough coins to play this match." };
    const notEnough = (ctx) => ctx.sendMessage(NEC);

    function unqueue(userId) {
        const w = waiting.get(userId);
        if (!w) return false;
        waiting.delete(userId);
        if (w.entry.robot) w.entry.robot.cancel();
        const list = queues.get(w.key).filter((e) => e !== w.entry);
        if (list.length === 0) queues.delete(w.key);
        else queues.set(w.key, list);
        return true;
    }

    function sendTo(userId, code, data) {
        match.reach.sendTo(userId, code, data);
    }

    // A table that could not open: "NEC" to whoever cannot pay the bet, the other back to the lobby.
    function refuseShort(players, short) {
        for (const id of players) {
            if (id === null) continue;
            if (short.includes(id)) match.reach.sendMessageTo(id, NEC);
            else sendTo(id, 'PRCR', {});
        }
    }

    // A new table for the pair (a null player is the robot): "PD" to each, then the toss.
    function seat(players, bet, overs) {
        const table = match.openTable({ players, bet, overs });
        if (table.short) return refuseShort(players, table.short);
        for (const id of table.humans) {
            const opp = table.other(id);
            table.send(id, 'PD', { tableId: table.id, compInfo: { pp: opp.pp, un: opp.un }, coins: String(bet) });
        }
        table.beginToss(values.tossDelayMs);
    }

    function playRequest(ctx, f) {
        const userId = ctx.userId;
        const drop = (reason) => log.info('request.drop', { code: 'PR', reason, sid: ctx.id });
        if (![LIVE, TB, RT].includes(f.gt)) return drop('unknown game mode');
        if (f.gt !== LIVE && !social().challenge) return drop('no challenges here');
        const overs = Number(f.type);
        const bet = /^\d{1,15}$/.test(f.coins) ? Number(f.coins) : NaN;
        if (!(f.gt === LIVE ? values.overs : challengeOvers).includes(overs)) return drop('overs not offered');
        if (!values.bets.includes(bet)) return drop('bet not offered');
        const current = match.tableOf(userId);
        if (current && current.s.phase !== 'result') return drop('already at a table');
        if (f.gt !== LIVE && social().batting(userId)) return drop('already batting');
        if (users.userById(userId).coins < bet) return notEnough(ctx);
        // A new match from the result card turns the rematch offer down.
        if (current) current.leave(userId, 'new match');
        unqueue(userId);
        ctx.send('PRR', {});
        if (f.gt === TB) return challengeAnyone(ctx, overs, bet);
        const key = `${f.gt}:${overs}:${bet}`;
        const list = queues.get(key) || [];
        const partner = list.find((e) => e.userId !== userId && !(f.gt === RT && social().blocked(e.userId, userId)));
        if (partner) {
            unqueue(partner.userId);
            if (f.gt === RT) return social().realTime({ from: partner.userId, to: userId, overs, bet, gt: RT });
            return seat([partner.userId, userId], bet, overs);
        }
        const entry = { userId, robot: null };
        if (f.gt === LIVE && values.robotAfterMs > 0) {
            entry.robot = timers.after(values.robotAfterMs, () => {
                entry.robot = null;
                if (waiting.get(userId)?.entry !== entry) return;
                unqueue(userId);
                log.info('match.robot', { user: userId, bet, overs });
                seat([userId, null], bet, overs);
            });
        }
        list.push(entry);
        queues.set(key, list);
        waiting.set(userId, { key, entry });
        return undefined;
    }

    // A turn-based challenge against a random player; with nobody to challenge, back to the lobby.
    function challengeAnyone(ctx, overs, bet) {
        const opponent = social().randomOpponent(ctx.userId);
        if (!opponent) {
            log.info('play.refused', { from: ctx.userId, reason: 'nobody to challenge' });
            return ctx.send('PRCR', {});
        }
        return social().challenge(ctx, opponent, overs, bet);
    }

    // Whether a player is looking for a match or playing one (a table past its result does not count).
    function isBusy(userId) {
        const table = match.tableOf(userId);
        return waiting.has(userId) || Boolean(table && table.s.phase !== 'result');
    }

    // A play request the friend accepted (see ./requests.js): the inviter and the friend at a new table of the
    // inviter's overs and bet, straight to "PD" and the toss. A game type other than the live match's, either one
    // busy by now, or a length or bet not offered: both are sent back to the lobby.
    function startFriendMatch(request) {
        const players = [request.from, request.to];
        const overs = Number(request.overs);
        const bet = Number(request.bet);
        const refuse = (reason, extra = {}) => {
            log.info('play.refused', { from: request.from, to: request.to, reason, ...extra });
            for (const id of players) sendTo(id, 'PRCR', {});
        };
        // Only a live match is seated here (a real-time challenge is the social domain's).
        if (request.gt !== LIVE) return refuse('unknown game type', { gt: request.gt });
        if (!values.overs.includes(overs) || !values.bets.includes(bet)) return refuse('overs or bet not offered');
        if (players.some((id) => isBusy(id))) return refuse('busy');
        for (const id of players) {
            const done = match.tableOf(id);
            if (done) done.leave(id, 'new match');
        }
        log.info('play.accepted', { from: request.from, to: request.to, gt: request.gt });
        return seat(players, bet, overs);
    }

    // The rematch both players asked for: a new table of the same overs and bet, straight to the toss.
    function rematch(old) {
        const players = old.s.players.map((p) => (p.robot ? null : p.id));
        timers.after(values.rematchStartMs, () => {
            if (players.some((id) => id !== null && match.tableOf(id))) {
                for (const id of players) if (id !== null && !match.tableOf(id)) sendTo(id, 'PRCR', {});
                return;
            }
            const table = match.openTable({ players, bet: old.s.bet, overs: old.s.overs, rematchOf: old.id, robot: old.robot });
            if (table.short) return refuseShort(players, table.short);
            return table.beginToss(0);
        });
    }
    match.setRematch(rematch);

    // Leaving whatever the player is in: the queue, a table before its result (he loses), or a
    // table's rematch offer (refused).
    function leaveAll(userId, why) {
        unqueue(userId);
        const table = match.tableOf(userId);
        if (table) table.leave(userId, why);
    }

    // A toss request acts on the sender's own table; without one it changes nothing.
    const atTable = (code, fn) => (ctx, f) => {
        const table = match.tableOf(ctx.userId);
        if (!table) return log.info('request.drop', { code, reason: 'not at a table', sid: ctx.id });
        return fn(table, ctx.userId, f);
    };
    const tossFields = { rUserId: ID, type: { type: 'string', optional: true, max: 8 } };
    const handlers = {
        BETLIST: {
            fields: {},
            handle(ctx) {
                const list = values.bets.map((coins, i) => ({ iconId: Math.min(i, values.coinIcons - 1), coins: String(coins) }));
                ctx.send('BETLISTR', { list });
            },
        },
        PR: {
            fields: {
                speed: { type: 'number', optional: true },
                type: { type: 'string', max: 8 },
                coins: { type: 'string', max: 20 },
                gt: { type: 'integer' },
            },
            handle: playRequest,
        },
        TSP: {
            fields: { ...tossFields, select: { type: 'string', pattern: /^(head|tail)$/ } },
            handle: atTable('TSP', (table, userId, f) => table.call(userId, f.select)),
        },
        FINALTABLE: {
            fields: { ...tossFields, select: { type: 'string', pattern: /^(batting|bowling)$/ } },
            handle: atTable('FINALTABLE', (table, userId, f) => table.choose(userId, f.select)),
        },
        PRC: {
            fields: { ID, gt: { type: 'integer', optional: true } },
            handle(ctx) {
                leaveAll(ctx.userId, 'backed out');
                ctx.send('PRCR', {});
            },
        },
        HOME: {
            fields: {},
            handle(ctx) {
                leaveAll(ctx.userId, 'went home');
                ctx.send('user_data', profile(ctx.userId));
            },
        },
    };

    return { handlers, isBusy, startFriendMatch, waitingCount: () => waiting.size, dropped: (userId) => unqueue(userId) };
}

module.exports = { createMatchmaking };
