'use strict';
// Turn-based challenges (game mode 2) and real-time ones (3). The turn-based challenger bats first against deliveries the server
// draws and records; his score waits in the opponent's "MTR" and his own "TTR" until the opponent
// plays his turn ("MTS") or turns it down ("CAC"), or it expires. Each side's bet is held on the
// ledger when he starts his turn; the winner gets both, a tie gives each his own back, a refusal or
// expiry refunds the challenger. Results land in both players' "PLRR" and the counters ("CNC").
//
// An innings: "GCR" → (after a pause, or at once on "RFNB") "timer" with the ball's delivery →
// "SLR" → "SLRR" → "RFNB" → the next "timer" … → "HTHR" ("firstTurn" after the first innings,
// "win"/"lose"/"tie" to the second batter). A player gone offline, or a server restart, ends the
// innings where it stood.
//
// A real-time challenge (opened by the lobby's pairing with `openRealTime`) holds both bets at once
// and both players bat at the same time against their own deliveries; each "SLRR" goes to both, its
// "ID" naming whose innings it is. When both innings are over, "HTHR" (gt 3) goes to both.

const crypto = require('node:crypto');
const { InsufficientCoins } = require('../ledger');
const { newInnings, readVerdict, applyBall, runRate } = require('../match/scoring');
const { drawLooks, randomInt, randomIn } = require('../match/table');
const { USER_ID, refuser, otherUser } = require('./common');
const { statRow } = require('./profile');

const DAY_MS = 24 * 60 * 60 * 1000;
const TB = 2;
const RT = 3;
const NEC = { en: 'NEC', msg: "You don't have enough coins to play this match." };

// deps: { store, users, game, log, clock, timers, random, sendTo, quests, stats(rows) }
function createChallenges(deps) {
    const { store, users, game, log, clock, timers, sendTo, quests } = deps;
    const random = deps.random || Math.random;
    const refuse = refuser(log);
    const values = game.social;
    // userId -> the innings he is batting now: { c (challenge row), inn, step, timer, ball }
    const batting = new Map();

    const isBusy = (userId) => batting.has(userId);

    function detail(userId, result) {
        const u = users.userById(userId);
        const s = store.stats(userId);
        return {
            id: u.id, un: u.name, pp: u.picture, ht: u.hand, pdc: JSON.parse(u.kit), run: String(s.runs), wic: String(s.wickets),
            six: String(s.sixes), four: String(s.fours), ba: '0', be: '0', wp: '0', nmp: String(s.played),
            ...(result ? { result } : {}),
        };
    }

    const overText = (inn) => `${inn.over}.${inn.overball}`;
    const record = (userId, inn) => {
        const u = users.userById(userId);
        return { un: u.name, pp: u.picture, score: inn.score, wicket: inn.wicket, over: inn.over, overball: inn.overball, rr: runRate(inn) };
    };

    // Opens a challenge of `challengerId` against `opponentId`; false (with the refusal sent) when it
    // cannot be. The challenger's bet is held at once and his innings starts.
    function open(ctx, opponentId, overs, bet) {
        const me = ctx.userId;
        const code = 'challenge';
        const other = otherUser(users, ctx, opponentId);
        if (!other) return refuse(ctx, code, 'no such player');
        if (store.eitherBlocked(me, other.id)) return refuse(ctx, code, 'blocked');
        if (!values.challengeOvers.includes(overs)) return refuse(ctx, code, 'overs not offered');
        if (!game.match.bets.includes(bet)) return refuse(ctx, code, 'bet not offered');
        if (isBusy(me)) return refuse(ctx, code, 'already batting');
        const c = {
            id: crypto.randomBytes(12).toString('hex'),
            gt: TB,
            challenger: me,
            opponent: other.id,
            overs,
            bet,
            status: 'first',
            state: { field: randomInt(random, 1, 10), spinner: randomInt(random, 0, 1), innings: [], deliveries: [[], []] },
        };
        try {
            store.openChallenge(c, [me], clock.now());
        } catch (err) {
            if (!(err instanceof InsufficientCoins)) throw err;
            refuse(ctx, code, 'not enough coins');
            return ctx.sendMessage(NEC);
        }
        log.info('challenge.open', { id: c.id, challenger: me, opponent: other.id, overs, bet });
        c.state.innings.push(newInnings(me, other.id));
        startInnings(c, me, detail(me), detail(other.id), 'false');
        return undefined;
    }

    function startInnings(c, userId, userDetail, compUserDetail, ing) {
        const inn = c.state.innings[c.state.innings.length - 1];
        inn.spinner = c.state.spinner;
        sendTo(userId, 'GCR', { gt: c.gt, spinner: c.state.spinner, field: c.state.field, ing, tableId: c.id, userDetail, compUserDetail });
        startRun(c, userId, inn);
    }

    function startRun(c, userId, inn) {
        const run = { c, userId, inn, step: 'await', timer: null };
        batting.set(userId, run);
        run.timer = timers.after(values.challengeFirstBallMs, () => newBall(run));
    }

    function newBall(run) {
        if (batting.get(run.userId) !== run || run.step !== 'await') return;
        if (run.timer) run.timer.cancel();
        run.timer = null;
        const { c, inn } = run;
        const spin = c.state.spinner === 1;
        const delivery = {
            ...(spin ? { pxs: randomIn(random, -0.5, 0.5), pzs: randomIn(random, -8, -5) } : { px: randomIn(random, -0.6, 0.6), pz: randomIn(random, -10, -6) }),
            f: randomIn(random, 0.5, 0.7),
            s: randomInt(random, 0, 4),
            bs: randomInt(random, 0, 1),
        };
        c.state.deliveries[c.state.innings.indexOf(inn)].push(delivery);
        run.step = 'play';
        sendTo(run.userId, 'timer', {
            time: game.match.ballSeconds, nbwr: inn.nbwr, nbs: false, ...drawLooks(random), gt: c.gt, ...delivery, field: c.state.field,
        });
    }

    function report(ctx, run, f) {
        if (run.step !== 'play') return refuse(ctx, 'SLR', 'no ball in play');
        const verdict = readVerdict(f);
        if (!verdict) return refuse(ctx, 'SLR', 'unknown verdict');
        const { c, inn } = run;
        const target = c.gt === TB && c.state.innings.length === 2 ? c.state.innings[0].score : null;
        const out = applyBall(inn, verdict, { overs: c.overs, target, oneBounce: false });
        const v = out.verdict;
        run.step = 'await';
        store.settleChallenge({ ...c, status: c.status }, [], clock.now());
        const slrr = {
            // Real time: whose innings it is, and whether the other one is over already.
            ...(c.gt === RT ? { ID: run.userId, _iopic: c.state.innings.some((i) => i !== inn && i.done) } : {}),
            liveScore: { live_score: inn.score, live_wicket: inn.wicket, live_over: inn.over, live_overball: inn.overball, htk: inn.htk, fh: inn.fh, ball: [...inn.balls] },
            _ilb: out.lastOfOver && !inn.done,
            _iic: inn.done,
            run: v.run, extra: v.extra, bye: v.bye, wkt: v.wkt, spinner: inn.spinner, nbwr: inn.nbwr, nbwrd: false,
        };
        sendTo(run.userId, 'SLRR', slrr);
        if (c.gt === RT) sendTo(otherOf(c, run.userId), 'SLRR', slrr);
        if (inn.done) return endInnings(run);
        return undefined;
    }

    // The innings is over (played out, or the batter gone): the turn passes, or the match is decided.
    function endInnings(run) {
        const { c, inn, userId } = run;
        if (run.timer) run.timer.cancel();
        batting.delete(userId);
        inn.done = true;
        const hthr = (me, type, mine, theirs) => ({
            dpf: true, tableId: c.id, gt: c.gt, coins: String(c.bet), reason: '3', isBuddy: store.isBuddy(me, otherOf(c, me)) ? 'true' : 'false',
            type, targetover: String(c.overs), userInfo: mine, compInfo: theirs,
        });
        if (c.gt === RT) {
            // The other side may still be batting; the result waits for both innings.
            const rest = c.state.innings.find((i) => !i.done);
            if (rest) return store.settleChallenge(c, [], clock.now());
        } else if (c.state.innings.length === 1) {
            c.status = 'waiting';
            store.settleChallenge(c, [], clock.now());
            const empty = newInnings(c.opponent, userId);
            sendTo(userId, 'HTHR', hthr(userId, 'firstTurn', record(userId, inn), record(c.opponent, empty)));
            quests.pushCounters(c.opponent);
            return undefined;
        }
        const [firstInn, chase] = c.state.innings; // challenger's, opponent's
        const winner = chase.score > firstInn.score ? c.opponent : chase.score < firstInn.score ? c.challenger : null;
        c.status = 'done';
        c.result = winner ? 'win' : 'tie';
        c.resultId = winner;
        const payments = winner
            ? [{ userId: winner, amount: 2 * c.bet, reason: 'win' }]
            : [{ userId: c.challenger, amount: c.bet, reason: 'tie' }, { userId: c.opponent, amount: c.bet, reason: 'tie' }];
        if (!store.settleChallenge(c, payments, clock.now())) return undefined;
        log.info('challenge.result', { id: c.id, winner: winner || 'tie' });
        deps.stats([
            { id: c.challenger, runs: firstInn.score, sixes: firstInn.sixes, fours: firstInn.fours, won: winner === c.challenger, outs: firstInn.wicket },
            { id: c.opponent, runs: chase.score, sixes: chase.sixes, fours: chase.fours, won: winner === c.opponent, outs: chase.wicket },
        ]);
        const typeFor = (me) => (winner === null ? 'tie' : winner === me ? 'win' : 'lose');
        const told = c.gt === RT ? [c.challenger, c.opponent] : [userId];
        for (const me of told) {
            const [mine, theirs] = me === c.challenger ? [firstInn, chase] : [chase, firstInn];
            sendTo(me, 'HTHR', hthr(me, typeFor(me), record(me, mine), record(otherOf(c, me), theirs)));
        }
        for (const id of [c.challenger, c.opponent]) {
            sendTo(id, 'updateCoins', { coins: users.userById(id).coins });
            quests.pushCounters(id);
        }
        return undefined;
    }

    // The lobby's pairing of two players for a real-time challenge: null when it opened, else the
    // ids that could not pay (nothing was held then).
    function openRealTime(challenger, opponent, overs, bet) {
        if (isBusy(challenger) || isBusy(opponent) || store.eitherBlocked(challenger, opponent)) return [challenger, opponent];
        const c = {
            id: crypto.randomBytes(12).toString('hex'),
            gt: RT,
            challenger,
            opponent,
            overs,
            bet,
            status: 'first',
            state: { field: randomInt(random, 1, 10), spinner: randomInt(random, 0, 1), innings: [], deliveries: [[], []] },
        };
        try {
            store.openChallenge(c, [challenger, opponent], clock.now());
        } catch (err) {
            if (!(err instanceof InsufficientCoins)) throw err;
            return [challenger, opponent].filter((id) => users.userById(id).coins < bet);
        }
        log.info('challenge.open', { id: c.id, challenger, opponent, overs, bet, gt: RT });
        c.state.innings.push(newInnings(challenger, opponent), newInnings(opponent, challenger));
        for (const [me, other] of [[challenger, opponent], [opponent, challenger]]) {
            const inn = c.state.innings.find((i) => i.batting === me);
            inn.spinner = c.state.spinner;
            sendTo(me, 'GCR', { gt: RT, spinner: c.state.spinner, field: c.state.field, ing: 'false', tableId: c.id, userDetail: detail(me), compUserDetail: detail(other) });
            startRun(c, me, inn);
        }
        return null;
    }

    // A friend's play request for a real-time challenge, accepted: both innings start at once. A length or
    // bet not offered, or a side busy or short of coins: both are sent back to the lobby.
    function openAccepted(request) {
        const overs = Number(request.overs);
        const bet = Number(request.bet);
        const players = [request.from, request.to];
        const offered = values.challengeOvers.includes(overs) && game.match.bets.includes(bet);
        if (offered && !openRealTime(request.from, request.to, overs, bet)) return;
        log.info('challenge.refused', { from: request.from, to: request.to, reason: offered ? 'busy, blocked or short' : 'not offered' });
        for (const id of players) sendTo(id, 'PRCR', {});
    }

    const otherOf = (c, me) => (c.challenger === me ? c.opponent : c.challenger);
    const daysLeft = (c) => Math.max(0, values.challengeDays - 1 - Math.floor((clock.now() - c.created_at) / DAY_MS));
    const expired = (c) => clock.now() - c.created_at >= values.challengeDays * DAY_MS;

    // A waiting challenge past its days: the challenger gets his bet back.
    function expire(c) {
        c.status = 'done';
        c.result = 'expired';
        c.resultId = null;
        if (store.settleChallenge(c, [{ userId: c.challenger, amount: c.bet, reason: 'expired' }], clock.now())) {
            log.info('challenge.expired', { id: c.id });
        }
    }
    const live = (list) => list.filter((c) => (c.status === 'waiting' && expired(c) ? (expire(c), false) : true));

    function turnRow(c, me) {
        const other = users.userById(otherOf(c, me));
        const inn = c.state.innings[0];
        return {
            type: String(c.overs), betcoins: String(c.bet), pp: other.picture, un: other.name, score: String(inn.score),
            wicket: String(inn.wicket), balls: inn.over * 6 + inn.overball, days: String(daysLeft(c)), tableId: c.id, rUserId: other.id,
        };
    }

    function resultRow(c, me) {
        const other = users.userById(otherOf(c, me));
        const mine = c.state.innings.find((inn) => inn.batting === me) || newInnings(me, null);
        const theirs = c.state.innings.find((inn) => inn.batting === other.id) || newInnings(other.id, null);
        return {
            type: String(c.overs), betcoins: String(c.bet), rUserId: other.id,
            User_score: String(mine.score), User_wick: String(mine.wicket), User_over: overText(mine),
            rUser_score: String(theirs.score), rUser_wick: String(theirs.wicket), rUser_over: overText(theirs),
            rUser_pp: other.picture, rUser_un: other.name,
            resultId: c.resultId || '', result: c.result, isBuddy: store.isBuddy(me, other.id) ? 'true' : 'false',
        };
    }

    function playTurn(ctx, f) {
        const c = store.challenge(f.tableId);
        const me = ctx.userId;
        if (!c || c.opponent !== me || c.status !== 'waiting') return refuse(ctx, 'MTS', 'not your turn');
        if (expired(c)) {
            expire(c);
            return refuse(ctx, 'MTS', 'expired');
        }
        if (isBusy(me)) return refuse(ctx, 'MTS', 'already batting');
        if (store.eitherBlocked(me, c.challenger)) return refuse(ctx, 'MTS', 'blocked');
        c.status = 'second';
        c.state.innings.push(newInnings(me, c.challenger));
        try {
            if (!store.settleChallenge(c, [{ userId: me, amount: -c.bet, reason: 'challenge' }], clock.now())) return refuse(ctx, 'MTS', 'settled');
        } catch (err) {
            if (!(err instanceof InsufficientCoins)) throw err;
            refuse(ctx, 'MTS', 'not enough coins');
            return ctx.sendMessage(NEC);
        }
        const first = c.state.innings[0];
        startInnings(c, me, detail(me), detail(c.challenger, { score: String(first.score), wicket: String(first.wicket), over: String(first.over) }), 'true');
        quests.pushCounters(me);
        return undefined;
    }

    function reject(ctx, f) {
        const c = store.challenge(f.tableId);
        const me = ctx.userId;
        if (!c || (c.opponent !== me && c.challenger !== me) || c.status === 'done' || c.status === 'first') {
            return refuse(ctx, 'CAC', 'no such challenge');
        }
        if (c.status === 'second') return ctx.send('CACR', { oppturn: 'true', tableId: c.id });
        c.status = 'done';
        c.result = 'reject';
        c.resultId = me;
        store.settleChallenge(c, [{ userId: c.challenger, amount: c.bet, reason: 'refund' }], clock.now());
        ctx.send('CACR', { oppturn: 'false', tableId: c.id });
        for (const id of [c.challenger, c.opponent]) quests.pushCounters(id);
        return undefined;
    }

    // In-match requests of a player batting a challenge innings (he sits at no live table).
    function elsewhere(code, ctx, fields) {
        if (code === 'REMATCH') return rematch(ctx, fields);
        const run = batting.get(ctx.userId);
        if (!run) return false;
        if (code === 'SLR') report(ctx, run, fields);
        else if (code === 'RFNB') newBall(run);
        // "CLR" notices and "TBTSO" concern nobody else here.
        return true;
    }

    // asker -> { to, overs, bet }: real-time rematches asked from a result row, not yet answered.
    const offers = new Map();

    // The lobby's rematch from a result row: a new turn-based challenge against the same player at
    // once; a real-time one when both players asked it of each other for the same overs and bet.
    function rematch(ctx, fields) {
        if ((fields.gt !== TB && fields.gt !== RT) || !fields.rUserId || !USER_ID.test(fields.rUserId)) return false;
        const overs = Number(fields.type);
        const bet = /^\d{1,15}$/.test(fields.coins || '') ? Number(fields.coins) : NaN;
        if (fields.gt === TB) {
            open(ctx, fields.rUserId, overs, bet);
            return true;
        }
        const me = ctx.userId;
        const other = otherUser(users, ctx, fields.rUserId);
        if (!other) return refuse(ctx, 'REMATCH', 'no such player') || true;
        if (!values.challengeOvers.includes(overs) || !game.match.bets.includes(bet)) return refuse(ctx, 'REMATCH', 'not offered') || true;
        if (users.userById(me).coins < bet) return ctx.sendMessage(NEC) || true;
        const theirs = offers.get(other.id);
        if (!theirs || theirs.to !== me || theirs.overs !== overs || theirs.bet !== bet) {
            offers.set(me, { to: other.id, overs, bet });
            return true;
        }
        offers.delete(other.id);
        const short = openRealTime(other.id, me, overs, bet);
        if (!short) return true;
        refuse(ctx, 'REMATCH', 'could not open');
        for (const id of [other.id, me]) {
            if (id === me && short.includes(me)) ctx.sendMessage(NEC);
            else sendTo(id, 'PRCR', {});
        }
        return true;
    }

    // A player who went offline mid-innings: it ends where it stood.
    function dropped(userId) {
        offers.delete(userId);
        const run = batting.get(userId);
        if (run) endInnings(run);
    }

    // After a restart: an innings that was being batted ends as it was last saved.
    function restore() {
        for (const c of store.playingChallenges()) {
            for (const inn of c.state.innings.filter((i) => !i.done)) endInnings({ c, inn, userId: inn.batting, timer: null });
        }
    }

    const id = { tableId: { type: 'string', pattern: /^[0-9a-f]{24}$/ } };
    const rows = {
        MT: {
            fields: {},
            handle: (ctx) => ctx.send('MTR', { list: live(store.myTurn(ctx.userId, values.listMax)).map((c) => turnRow(c, ctx.userId)) }),
        },
        TT: {
            fields: {},
            handle: (ctx) => ctx.send('TTR', { list: live(store.theirTurn(ctx.userId, values.listMax)).map((c) => turnRow(c, ctx.userId)) }),
        },
        PLR: {
            fields: { gt: { type: 'integer', min: 2, max: 3 } },
            handle(ctx, f) {
                ctx.send('PLRR', { list: store.results(ctx.userId, f.gt, values.listMax).map((c) => resultRow(c, ctx.userId)) });
                store.seeResults(ctx.userId, f.gt);
                quests.pushCounters(ctx.userId);
            },
        },
        MTS: { fields: { ...id, ID: { type: 'string', optional: true, max: 64 } }, handle: playTurn },
        CAC: { fields: id, handle: reject },
    };

    return { rows, open, openRealTime, openAccepted, elsewhere, rematch, dropped, restore, isBusy };
}

module.exports = { createChallenges };
