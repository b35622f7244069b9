'use strict';
// Turn-based challenges (game mode 2). The challenger bats first against deliveries the server
// draws and records; his score waits in the opponent's "MTR" and his own "TTR" until the opponent
// plays his turn ("MTS") or turns it down ("CAC"), or it expires. Each side's bet is held on the
// ledger when he starts his turn; the winner gets both, a tie gives each his own back, a refusal or
// expiry refunds the challenger. Results land in both players' "PLRR" and the counters ("CNC").
//
// An innings: "GCR" → (after a pause, or at once on "RFNB") "timer" with the ball's delivery →
// "SLR" → "SLRR" → "RFNB" → the next "timer" … → "HTHR" ("firstTurn" after the first innings,
// "win"/"lose"/"tie" to the second batter). A player gone offline, or a server restart, ends the
// innings where it stood.

const crypto = require('node:crypto');
const { InsufficientCoins } = require('../ledger');
const { newInnings, readVerdict, applyBall, runRate } = require('../match/scoring');
const { drawLooks, randomInt, randomIn } = require('../match/table');
const { USER_ID, refuser, otherUser } = require('./common');
const { statRow } = require('./profile');

const DAY_MS = 24 * 60 * 60 * 1000;
const TB = 2;
const NEC = { en: 'NEC', msg: "You don't have enough coins to play this match." };

// deps: { store, users, game, log, clock, timers, random, sendTo, sendMessageTo, quests, stats(rows) }
function createChallenges(deps) {
    const { store, users, game, log, clock, timers, sendTo, sendMessageTo, quests } = deps;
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
            store.openChallenge(c, clock.now());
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
        sendTo(userId, 'GCR', { gt: TB, spinner: c.state.spinner, field: c.state.field, ing, tableId: c.id, userDetail, compUserDetail });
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
        c.state.deliveries[c.state.innings.length - 1].push(delivery);
        run.step = 'play';
        sendTo(run.userId, 'timer', {
            time: game.match.ballSeconds, nbwr: inn.nbwr, nbs: false, ...drawLooks(random), gt: TB, ...delivery, field: c.state.field,
        });
    }

    function report(run, f) {
        if (run.step !== 'play') return refuse({ id: run.userId }, 'SLR', 'no ball in play');
        const verdict = readVerdict(f);
        if (!verdict) return refuse({ id: run.userId }, 'SLR', 'unknown verdict');
        const { c, inn } = run;
        const first = c.state.innings.length === 1;
        const target = first ? null : c.state.innings[0].score;
        const out = applyBall(inn, verdict, { overs: c.overs, target, oneBounce: false });
        const v = out.verdict;
        run.step = 'await';
        store.settleChallenge({ ...c, status: c.status }, [], clock.now());
        sendTo(run.userId, 'SLRR', {
            liveScore: { live_score: inn.score, live_wicket: inn.wicket, live_over: inn.over, live_overball: inn.overball, htk: inn.htk, fh: inn.fh, ball: [...inn.balls] },
            _ilb: out.lastOfOver && !inn.done,
            _iic: inn.done,
            run: v.run, extra: v.extra, bye: v.bye, wkt: v.wkt, spinner: inn.spinner, nbwr: inn.nbwr, nbwrd: false,
        });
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
            dpf: true, tableId: c.id, gt: TB, coins: String(c.bet), reason: '3', isBuddy: store.isBuddy(me, otherOf(c, me)) ? 'true' : 'false',
            type, targetover: String(c.overs), userInfo: mine, compInfo: theirs,
        });
        if (c.state.innings.length === 1) {
            c.status = 'waiting';
            store.settleChallenge(c, [], clock.now());
            const empty = newInnings(c.opponent, userId);
            sendTo(userId, 'HTHR', hthr(userId, 'firstTurn', record(userId, inn), record(c.opponent, empty)));
            quests.pushCounters(c.opponent);
            return undefined;
        }
        const [firstInn, chase] = c.state.innings;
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
        const type = winner === null ? 'tie' : winner === userId ? 'win' : 'lose';
        sendTo(userId, 'HTHR', hthr(userId, type, record(userId, chase), record(c.challenger, firstInn)));
        for (const id of [c.challenger, c.opponent]) {
            sendTo(id, 'updateCoins', { coins: users.userById(id).coins });
            quests.pushCounters(id);
        }
        return undefined;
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
        startInnings(c, me, detail(me), detail(c.challenger, { score: String(first.score), wicket: String(first.wicket), over: overText(first) }), 'true');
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
        if (code === 'SLR') report(run, fields);
        else if (code === 'RFNB') newBall(run);
        // "CLR" notices and "TBTSO" concern nobody else here.
        return true;
    }

    // The lobby's rematch from a result row: a new challenge against the same player.
    function rematch(ctx, fields) {
        if (fields.gt !== TB || !fields.rUserId || !USER_ID.test(fields.rUserId)) return false;
        const overs = Number(fields.type);
        const bet = /^\d{1,15}$/.test(fields.coins || '') ? Number(fields.coins) : NaN;
        open(ctx, fields.rUserId, overs, bet);
        return true;
    }

    // A player who went offline mid-innings: it ends where it stood.
    function dropped(userId) {
        const run = batting.get(userId);
        if (run) endInnings(run);
    }

    // After a restart: an innings that was being batted ends as it was last saved.
    function restore() {
        for (const c of store.playingChallenges()) {
            const inn = c.state.innings[c.state.innings.length - 1];
            if (!inn) continue;
            endInnings({ c, inn, userId: inn.batting, timer: null });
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

    return { rows, open, elsewhere, rematch, dropped, restore, isBusy, sendMessageTo };
}

module.exports = { createChallenges };
