'use strict';
// One live table: two seats (a human each, or a human and the server's robot), the toss, both
// innings and the ball cycle, the relay among its members, the result and the rematch offer.
//
// Ball cycle: "timer" to both → the bowler's steps relayed → "TBTSO" stops the bowler's clock (or
// "TUT" when it runs out) → each client's "SLR" → one "SLRR" each → both "RFNB" → the next "timer".
// Every step of the cycle has a limit, so a lost or ignored message never stands the match still: a
// ball on its way that nobody reports is settled, and the next ball comes without "RFNB" in the end.
// `s` is the state written to the database at every ball boundary; the rest lives only in memory.

const { newInnings, readVerdict, sameVerdict, applyBall, runRate } = require('./scoring');

// Relay events by the role that may send them. The receivers act only on these.
const BOWLER_EVENTS = new Set(['pMark', 'force', 'swing', 'bside', 'field']);
const BATTER_EVENTS = new Set(['PP', 'ShotConfig', 'HitShot', 'STT', 'CUT', 'LB', 'stump', 'HitMiss', 'run', 'RS', 'OUT', 'FA', 'ST']);
// Notices both clients raise and nobody acts on; passed on from either member.
const EITHER_EVENTS = new Set(['ONBC', 'four', 'six']);

const dec = { type: 'number', optional: true };
const int = { type: 'integer', optional: true };
const txt = { type: 'string', optional: true, max: 64 };
const bool = { type: 'boolean', optional: true };
// The fields each relay event may carry; others are left out of the copy passed on.
const RELAY_FIELDS = {
    pMark: { x: dec, z: dec, fw: int },
    force: { f: dec, spd: dec, nb: txt },
    swing: { typ: { type: 'integer', optional: true, min: 0, max: 4 } },
    bside: { sd: { type: 'integer', optional: true, min: 0, max: 1 } },
    field: { id: { type: 'integer', optional: true, min: 1, max: 10 } },
    PP: { p: dec },
    ShotConfig: { reg: dec, st: int, a: dec, id: int, dx: dec, sId: int, isDumy: bool, cId: int },
    HitShot: {
        st: int, a: dec, sId: int, cId: int, reg: dec, dirX: dec, dirY: dec, dirZ: dec, ltZ: dec,
        vX: dec, vY: dec, vZ: dec, bX: dec, bY: dec, bZ: dec, btX: dec,
    },
    STT: { st: { type: 'integer', optional: true, min: -2, max: 2 } },
    CUT: {},
    LB: { tag: txt },
    stump: {},
    run: { delay: dec },
    RS: { R: int, RC: txt },
    OUT: { wkt: txt, pt: txt, posX: dec, posY: dec, posZ: dec },
    FA: { typ: int },
    HitMiss: {},
    ONBC: {},
    ST: { st: int },
    four: {},
    six: {},
};

// The verdict of a ball that no client reported.
const DOT_BALL = Object.freeze({ run: 0, extra: 'none', bye: 'none', wkt: 'none' });

const randomInt = (random, lo, hi) => lo + Math.floor(random() * (hi - lo + 1));
const randomIn = (random, lo, hi) => Math.round((lo + random() * (hi - lo)) * 1000) / 1000;

// The presentation choices of one ball that both clients must share (gestures, stances, edges).
function drawLooks(r) {
    const slid = randomInt(r, 0, 1);
    return {
        slid,
        cgid: randomInt(r, 1, 5),
        ksid: randomInt(r, 0, 15),
        apid: randomInt(r, 3, 4),
        bkid: randomInt(r, 0, 3),
        ctid: randomInt(r, 0, 99) >= 80 ? 1 : 0,
        ogid: randomInt(r, 1, 3),
        egid: randomInt(r, 1, 5),
        gtid: randomInt(r, 0, 7),
        opid: randomInt(r, 0, 1),
        bdid: randomInt(r, 0, 99) >= 80 ? 3 : 2,
        lbid: r() < 0.5 ? randomInt(r, 280, 329) : randomInt(r, 45, 99),
    };
}

class Table {
    // deps: { values, log, clock, timers, reach, mstore, random, onClosed(table), onRematch(table) }
    constructor(s, deps) {
        this.s = s;
        this.deps = deps;
        this.id = s.id;
        // Per seat in memory: connected, and the pause timer of a dropped link.
        this.seats = new Map(s.players.filter((p) => !p.robot).map((p) => [p.id, { connected: true, pause: null }]));
        this.step = 'idle';
        this.timer = null; // the one pending step timer (toss, ball, waits)
        this.ball = null;
        this.ready = new Set();
        this.asks = new Set();
        this.gone = new Set();
        this.closed = false;
    }

    get humans() {
        return [...this.seats.keys()];
    }

    get robot() {
        return this.s.players.find((p) => p.robot) || null;
    }

    player(id) {
        return this.s.players.find((p) => p.id === id);
    }

    other(id) {
        return this.s.players.find((p) => p.id !== id);
    }

    has(userId) {
        return this.seats.has(userId);
    }

    // No ball on its way: waiting for the next one (or for a player to come back to it).
    get betweenBalls() {
        return this.step === 'await' || this.step === 'held';
    }

    get innings() {
        return this.s.innings[this.s.innings.length - 1] || null;
    }

    log(event, fields) {
        this.deps.log.info(event, { table: this.id, ...fields });
    }

    send(userId, code, data) {
        if (this.seats.get(userId)?.connected) this.deps.reach.sendTo(userId, code, data);
    }

    sendAll(code, dataFor) {
        for (const id of this.humans) this.send(id, code, typeof dataFor === 'function' ? dataFor(id) : dataFor);
    }

    later(ms, fn) {
        if (this.timer) this.timer.cancel();
        this.timer = this.deps.timers.after(ms, () => {
            this.timer = null;
            if (!this.closed) fn();
        });
    }

    save() {
        this.deps.mstore.saveTable(this.id, this.s, this.deps.clock.now());
    }

    // ---- the toss, "TSR" → "TSP"/"TSPR" → "FINALTABLE"/"FINALTABLER" → "GCR"

    beginToss(delayMs) {
        const { values, random } = this.deps;
        const [a, b] = this.s.players;
        const caller = random() < 0.5 ? a : b;
        this.s.toss = { step: 'call', caller: caller.id, winner: null };
        this.later(delayMs, () => {
            this.sendAll('TSR', { flag: '1', ID: caller.id, rUserId: this.other(caller.id).id });
            const wait = caller.robot ? values.robotThinkMs : values.tossCallMs;
            this.later(wait, () => this.call(caller.id, random() < 0.5 ? 'head' : 'tail', 'auto'));
        });
    }

    call(userId, select, how = 'player') {
        const toss = this.s.toss;
        if (!toss || toss.step !== 'call' || toss.caller !== userId) return this.log('toss.drop', { code: 'TSP', user: userId });
        const { values, random } = this.deps;
        const face = random() < 0.5 ? 'head' : 'tail';
        const winner = face === select ? userId : this.other(userId).id;
        toss.step = 'choose';
        toss.winner = winner;
        this.log('toss.call', { user: userId, how, winner });
        this.sendAll('TSPR', { flag: '1', ID: winner, rUserId: this.other(winner).id });
        const wait = this.player(winner).robot ? values.robotThinkMs : values.batBowlMs;
        this.later(wait, () => this.choose(winner, random() < 0.5 ? 'batting' : 'bowling', 'auto'));
    }

    choose(userId, select, how = 'player') {
        const toss = this.s.toss;
        if (!toss || toss.step !== 'choose' || toss.winner !== userId) {
            return this.log('toss.drop', { code: 'FINALTABLE', user: userId });
        }
        toss.step = 'done';
        this.log('toss.choice', { user: userId, how, select });
        this.sendAll('FINALTABLER', { ID: userId, select });
        const batting = select === 'batting' ? userId : this.other(userId).id;
        this.later(this.deps.values.gcrDelayMs, () => this.startPlay(batting));
    }

    tossPending() {
        return this.s.phase === 'toss';
    }

    // ---- play

    detail(p) {
        return {
            id: p.id, ht: p.ht, pdc: p.pdc, run: p.run, wic: '0', six: '0', four: '0', ba: '0', be: '0', wp: '0', nmp: '0',
        };
    }

    startPlay(batting) {
        const bowling = this.other(batting).id;
        this.s.phase = 'play';
        this.s.innings = [newInnings(batting, bowling)];
        this.save();
        const robot = this.robot;
        this.sendAll('GCR', (me) => ({
            gt: this.s.gt,
            spinner: 0,
            batting,
            bowling,
            tableId: this.id,
            userDetail: this.detail(this.player(me)),
            compUserDetail: this.detail(this.other(me)),
            is_robot: robot ? 'true' : 'false',
            ROBOT_LEVEL: this.s.robotLevel,
        }));
        this.awaitBall(this.deps.values.firstBallDelayMs);
    }

    allConnected() {
        return this.humans.every((id) => this.seats.get(id).connected);
    }

    // Between balls: the next "timer" goes when every player said "RFNB", or `fallbackMs` after this
    // call (the first ball of an innings, after a rejoin, after "SLRR"), or `readyWaitMs` after the
    // first "RFNB", whichever comes first.
    awaitBall(fallbackMs) {
        this.step = 'await';
        this.ball = null;
        this.ready = new Set();
        this.later(fallbackMs, () => this.ballAnyway());
    }

    ballAnyway() {
        if (this.step !== 'await') return;
        const missing = this.humans.filter((id) => !this.ready.has(id));
        if (missing.length > 0) this.log('ball.unasked', { ball: (this.s.ballNo || 0) + 1, missing: missing.join(',') });
        this.newBall();
    }

    ready4(userId) {
        if (this.step !== 'await' || !this.has(userId)) return this.log('ball.drop', { code: 'RFNB', user: userId, step: this.step });
        this.ready.add(userId);
        if (this.humans.every((id) => this.ready.has(id))) return this.newBall();
        const wait = this.deps.values.readyWaitMs;
        if (!this.timer || this.timer.at > this.deps.clock.now() + wait) this.later(wait, () => this.ballAnyway());
        return undefined;
    }

    presentation() {
        return drawLooks(this.deps.random);
    }

    // The keys "timer" and "TUT" share, for the player `me`.
    ballMessage(me, extra = {}) {
        const inn = this.innings;
        return {
            time: this.ball.time,
            nbwr: inn.nbwr,
            nbs: false,
            ...this.ball.looks,
            ...extra,
            gt: this.s.gt,
            ID: inn.bowling,
            rUserId: this.other(me).id,
            _ibf: inn.ibf,
        };
    }

    newBall() {
        if (this.step !== 'await') return;
        // A player whose link dropped holds the next ball until he is back or his seat is given up.
        if (!this.allConnected()) {
            this.step = 'held';
            return;
        }
        const { values } = this.deps;
        this.step = 'bowling';
        this.s.ballNo = (this.s.ballNo || 0) + 1;
        this.ball = {
            no: this.s.ballNo,
            time: values.ballSeconds,
            startedAt: this.deps.clock.now(),
            looks: this.presentation(),
            reports: new Map(),
            oneBounce: false,
        };
        this.log('ball.start', { ball: this.s.ballNo, bowling: this.innings.bowling });
        this.sendAll('timer', (me) => this.ballMessage(me));
        this.later(values.ballSeconds * 1000 + values.timeoutGraceMs, () => this.timeOut());
    }

    // "TBTSO": the bowler's turn ended in time. Against the robot the human's client bowls for it.
    stopClock(userId) {
        const bowler = this.innings && this.innings.bowling;
        const mayStop = userId === bowler || (this.robot && this.has(userId));
        if (this.step !== 'bowling' || !mayStop) return this.log('ball.drop', { code: 'TBTSO', user: userId, step: this.step });
        this.step = 'play';
        this.watchBall();
        return undefined;
    }

    // The ball is on its way: its reports are waited for up to `ballPlayMs`.
    watchBall() {
        this.later(this.deps.values.ballPlayMs, () => this.settle());
    }

    // Nobody ended the ball in time: it is decided on the reports there are, a dot ball without any.
    settle() {
        if (!this.ball || this.step !== 'play') return;
        const missing = this.humans.filter((id) => !this.ball.reports.has(id));
        this.log('ball.settled', { ball: this.ball.no, missing: missing.join(',') });
        this.decide();
    }

    timeOut() {
        if (this.step !== 'bowling') return;
        const { values, random } = this.deps;
        const bowler = this.innings.bowling;
        this.step = 'play';
        if (!this.player(bowler).robot) {
            this.s.timeouts[bowler] = (this.s.timeouts[bowler] || 0) + 1;
            this.log('ball.timeout', { user: bowler, count: this.s.timeouts[bowler] });
            if (this.s.timeouts[bowler] >= values.maxTimeouts) return this.finish(this.other(bowler).id, '1');
        }
        const delivery = {
            px: randomIn(random, -0.6, 0.6),
            pz: randomIn(random, -10, -6),
            f: randomIn(random, 0.5, 0.7),
            s: randomInt(random, 0, 4),
            bs: randomInt(random, 0, 1),
        };
        this.sendAll('TUT', (me) => this.ballMessage(me, delivery));
        this.watchBall();
        return undefined;
    }

    // One client's "SLR". The batting client's report decides; the other is waited for up to the
    // ball's time limit.
    report(userId, f) {
        if (!this.ball || (this.step !== 'bowling' && this.step !== 'play') || !this.has(userId)) {
            return this.log('ball.drop', { code: 'SLR', user: userId, step: this.step });
        }
        // Before "TBTSO" or "TUT" nothing of this ball has been bowled: a report now is a late one of the ball
        // before, which was decided without it.
        if (this.step === 'bowling') return this.log('ball.drop', { code: 'SLR', user: userId, reason: 'before the delivery' });
        if (this.ball.reports.has(userId)) return this.log('ball.drop', { code: 'SLR', user: userId, reason: 'second report' });
        const verdict = readVerdict(f);
        if (!verdict) return this.log('ball.drop', { code: 'SLR', user: userId, reason: 'unknown verdict' });
        this.ball.reports.set(userId, verdict);
        const connected = this.humans.filter((id) => this.seats.get(id).connected);
        if (connected.every((id) => this.ball.reports.has(id))) return this.decide();
        if (this.ball.reports.size === 1) this.later(this.ball.time * 1000, () => this.settle());
        return undefined;
    }

    decide() {
        if (!this.ball || this.step !== 'play') return;
        if (this.timer) this.timer.cancel();
        this.timer = null;
        const inn = this.innings;
        const reports = this.ball.reports;
        const batterReport = reports.get(inn.batting);
        const verdict = batterReport || (this.robot ? [...reports.values()][0] : reports.get(inn.bowling)) || DOT_BALL;
        const bowlerReport = reports.get(inn.bowling);
        if (batterReport && bowlerReport && !sameVerdict(batterReport, bowlerReport)) {
            this.log('ball.disagree', {
                ball: this.ball.no,
                batting: `${batterReport.run}/${batterReport.extra}/${batterReport.bye}/${batterReport.wkt}`,
                bowling: `${bowlerReport.run}/${bowlerReport.extra}/${bowlerReport.bye}/${bowlerReport.wkt}`,
            });
        }
        const first = this.s.innings.length === 1;
        const target = first ? null : this.s.innings[0].score;
        const out = applyBall(inn, verdict, { overs: this.s.overs, target, oneBounce: this.ball.oneBounce });
        const v = out.verdict;
        const scoreReply = {
            liveScore: {
                live_score: inn.score, live_wicket: inn.wicket, live_over: inn.over, live_overball: inn.overball,
                htk: inn.htk, fh: inn.fh, ball: [...inn.balls],
            },
            _ilb: out.lastOfOver && !inn.done,
            _iic: inn.done,
            run: v.run,
            extra: v.extra,
            bye: v.bye,
            wkt: v.wkt,
            spinner: inn.spinner,
            nbwr: inn.nbwr,
            nbwrd: this.ball.oneBounce,
        };
        this.log('ball.end', {
            ball: this.ball.no, inning: this.s.innings.length, run: v.run, extra: v.extra, bye: v.bye, wkt: v.wkt,
            score: inn.score, wicket: inn.wicket,
        });
        this.step = 'decided';
        this.ball = null;
        this.save();
        this.sendAll('SLRR', scoreReply);
        if (!inn.done) return this.awaitBall(this.deps.values.nextBallMs);
        if (!first) return this.later(this.deps.values.resultMs, () => this.naturalResult());
        this.step = 'break';
        return this.later(this.deps.values.inningsCardMs, () => this.secondInnings());
    }

    secondInnings() {
        const firstInn = this.s.innings[0];
        const batter = this.player(firstInn.batting);
        const bowler = this.player(firstInn.bowling);
        this.s.innings.push(newInnings(firstInn.bowling, firstInn.batting));
        this.save();
        this.sendAll('INC', {
            bowling: firstInn.bowling,
            inningDt: this.card(firstInn),
            btuuser: { un: batter.un, pp: batter.pp },
            bouuser: { un: bowler.un, pp: bowler.pp },
            ROBOT_LEVEL: this.s.robotLevel,
        });
        this.awaitBall(this.deps.values.inningsStartMs);
    }

    card(inn) {
        return { score: inn.score, wicket: inn.wicket, over: inn.over, overball: inn.overball, rr: runRate(inn) };
    }

    naturalResult() {
        const [a, b] = this.s.innings;
        if (b.score > a.score) return this.finish(b.batting, '3');
        if (b.score < a.score) return this.finish(a.batting, '3');
        return this.finish(null, '3');
    }

    // ---- the relay

    relay(userId, data, readFields) {
        const ev = data.ev;
        const fields = typeof ev === 'string' ? RELAY_FIELDS[ev] : undefined;
        const drop = (reason) => this.log('relay.drop', { user: userId, ev: typeof ev === 'string' ? ev : undefined, reason });
        if (!fields) return drop('unknown event');
        if (this.s.phase !== 'play') return drop('no match in play');
        const inn = this.innings;
        const both = Boolean(this.robot); // against the robot the one client plays both sides
        if (BOWLER_EVENTS.has(ev) && !both && userId !== inn.bowling) return drop('not the bowler');
        if (BATTER_EVENTS.has(ev) && !both && userId !== inn.batting) return drop('not the batter');
        let checked;
        try {
            checked = readFields(data, fields);
        } catch (err) {
            return drop(err.reason || 'bad fields');
        }
        const copy = { ev };
        for (const key of Object.keys(data)) if (Object.hasOwn(checked, key)) copy[key] = checked[key];
        copy.ID = userId;
        copy.gt = this.s.gt;
        if (ev === 'ONBC' && this.ball) this.ball.oneBounce = true;
        if (ev === 'field' && checked.id !== undefined) this.s.field = checked.id;
        if (ev === 'bside' && checked.sd !== undefined) this.s.bside = checked.sd;
        if (ev === 'ST' && checked.st !== undefined) this.s.shotType = checked.st;
        this.sendAll('CLR', copy);
        return undefined;
    }

    // ---- results and coins

    // Ends the match with `winner` (null: a tie) for `reason` "1" time-out, "2" left, "3" played out.
    // The coins move at once, in one transaction with the table's end; the messages follow.
    finish(winner, reason) {
        if (this.s.phase === 'result' || this.closed) return;
        const bet = this.s.bet;
        this.s.phase = 'result';
        this.s.result = { winner, reason };
        this.step = 'result';
        this.ball = null;
        const payments = [];
        if (winner === null) {
            for (const id of this.humans) payments.push({ userId: id, amount: bet, reason: 'tie' });
        } else if (!this.player(winner).robot) {
            payments.push({ userId: winner, amount: 2 * bet, reason: 'win' });
        }
        this.deps.mstore.settleTable(this.id, this.s, payments, this.deps.clock.now());
        if (this.deps.onSettled) this.deps.onSettled(this.s);
        this.log('match.result', { winner: winner || 'tie', reason });
        if (winner) for (const id of this.humans) if (!this.gone.has(id)) this.send(id, 'WD', { userId: winner });
        this.later(this.deps.values.resultMs, () => this.announce());
    }

    announce() {
        const { winner, reason } = this.s.result;
        const typeFor = (me) => (winner === null ? 'tie' : winner === me ? 'win' : 'lose');
        const inningsOf = (id) => this.s.innings.find((inn) => inn.batting === id) || newInnings(id, null);
        const record = (p) => ({ un: p.un, pp: p.pp, ...this.card(inningsOf(p.id)) });
        for (const me of this.humans) {
            if (this.gone.has(me)) continue;
            this.send(me, 'HTHR', {
                dpf: true,
                tableId: this.id,
                gt: this.s.gt,
                coins: String(this.s.bet),
                reason,
                isBuddy: 'false',
                type: typeFor(me),
                targetover: String(this.s.overs),
                userInfo: record(this.player(me)),
                compInfo: record(this.other(me)),
            });
        }
        if (reason !== '3') return this.close();
        this.step = 'rematch';
        this.later(this.deps.values.rematchWindowMs, () => this.rematchTimedOut());
        return undefined;
    }

    // Both players gone (or the table could not go on): each bet goes back.
    void(why) {
        if (this.closed || this.s.phase === 'result') return;
        this.s.phase = 'result';
        this.s.result = { winner: null, reason: 'void' };
        const payments = this.humans.map((id) => ({ userId: id, amount: this.s.bet, reason: 'refund' }));
        this.deps.mstore.settleTable(this.id, this.s, payments, this.deps.clock.now());
        this.log('match.void', { why });
        this.close();
    }

    // ---- leaving, dropping, rejoining

    // The player leaves the table ("PRC", "HOME", or his seat given up): before the result he loses.
    leave(userId, why) {
        if (!this.has(userId) || this.closed) return;
        if (this.s.phase === 'result') return this.refuseRematch(userId);
        this.gone.add(userId);
        this.log('match.leave', { user: userId, why });
        const other = this.other(userId);
        if (this.s.phase === 'toss' && !other.robot) this.send(other.id, 'PRCR', {});
        if (this.s.phase === 'toss') this.gone.add(other.id);
        return this.finish(other.id, '2');
    }

    dropped(userId) {
        const seat = this.seats.get(userId);
        if (!seat || !seat.connected || this.closed) return;
        seat.connected = false;
        this.log('seat.dropped', { user: userId });
        if (this.s.phase === 'result') return this.refuseRematch(userId);
        seat.pause = this.deps.timers.after(this.deps.values.pauseSeatMs, () => this.seatLost(userId));
        // A report the dropped player will not send is no longer waited for.
        if (this.step === 'play' && this.ball && this.ball.reports.size > 0) {
            const connected = this.humans.filter((id) => this.seats.get(id).connected);
            if (connected.every((id) => this.ball.reports.has(id))) this.decide();
        }
        return undefined;
    }

    seatLost(userId) {
        const seat = this.seats.get(userId);
        if (!seat || seat.connected || this.closed) return;
        if (this.humans.every((id) => !this.seats.get(id).connected)) return this.void('both players gone');
        return this.leave(userId, 'link lost');
    }

    // The player identified again: his seat is his, "RLRR" tells his client the match so far.
    rejoin(userId) {
        const seat = this.seats.get(userId);
        if (!seat || this.closed || this.s.phase === 'result') return false;
        seat.connected = true;
        if (seat.pause) seat.pause.cancel();
        seat.pause = null;
        this.log('seat.rejoined', { user: userId });
        this.send(userId, 'RLRR', this.rejoinState(userId));
        if (this.step === 'held' || this.step === 'await' || this.step === 'idle') {
            if (this.s.phase === 'play') this.awaitBall(this.deps.values.rejoinBallMs);
        }
        return true;
    }

    rejoinState(me) {
        const mine = this.player(me);
        const opp = this.other(me);
        const info = (p) => ({ un: p.un, pp: p.pp, htba: p.ht, pdc: p.pdc });
        const data = {
            tableId: this.id,
            type: this.s.overs,
            userInfo: info(mine),
            compInfo: info(opp),
            tsp: this.s.phase === 'toss',
            rmf: Boolean(this.s.rematchOf),
            gt: this.s.gt,
            cbc: String(this.s.bet),
            tutdt: { bs: this.s.bside || 0, st: this.s.shotType || 0 },
            _ibf: this.innings ? this.innings.ibf : false,
            spinner: this.innings ? this.innings.spinner : 0,
            rejoin: true,
        };
        if (this.s.phase !== 'play') return data;
        const inn = this.innings;
        if (this.s.innings.length > 1) {
            const first = this.s.innings[0];
            data.fi_score = first.score;
            data.fi_wicket = first.wicket;
            data.fi_over = first.over;
        }
        data.batting = inn.batting;
        data.bowling = inn.bowling;
        data.field = this.s.field || 1;
        if (this.step === 'bowling' && this.ball) {
            const left = this.ball.time - Math.floor((this.deps.clock.now() - this.ball.startedAt) / 1000);
            data.nbt = Math.max(0, left);
        }
        data.is_robot = Boolean(this.robot);
        data.ROBOT_LEVEL = this.s.robotLevel;
        data.live_score = inn.score;
        data.live_wicket = inn.wicket;
        data.live_over = inn.over;
        data.live_overball = inn.overball;
        data.fh = inn.fh;
        data.ball = [...inn.balls];
        return data;
    }

    // ---- rematch

    askRematch(userId) {
        if (this.step !== 'rematch' || !this.has(userId) || this.gone.has(userId)) {
            return this.log('rematch.drop', { user: userId, step: this.step });
        }
        if (this.asks.has(userId)) return undefined;
        this.asks.add(userId);
        const other = this.other(userId);
        if (this.gone.has(other.id)) {
            this.send(userId, 'REMATCHC', {});
            return this.close();
        }
        if (other.robot) {
            if (!this.deps.values.robotAcceptsRematch) return this.refuseRematch(other.id);
            this.asks.add(other.id);
            this.send(userId, 'REMATCHR', {});
        } else {
            this.send(other.id, 'REMATCHR', {});
        }
        if (this.s.players.every((p) => this.asks.has(p.id))) {
            this.log('rematch.agreed', {});
            this.close();
            this.deps.onRematch(this);
        }
        return undefined;
    }

    refuseRematch(userId) {
        if (this.gone.has(userId)) return;
        this.gone.add(userId);
        if (this.step !== 'rematch') return;
        const other = this.other(userId);
        if (!other.robot) this.send(other.id, 'REMATCHC', {});
        this.close();
    }

    rematchTimedOut() {
        for (const id of this.asks) if (this.has(id)) this.send(id, 'REMATCHC', {});
        this.close();
    }

    close() {
        if (this.closed) return;
        this.closed = true;
        this.step = 'closed';
        if (this.timer) this.timer.cancel();
        for (const seat of this.seats.values()) if (seat.pause) seat.pause.cancel();
        this.deps.onClosed(this);
    }
}

module.exports = { Table, drawLooks, randomInt, randomIn, RELAY_FIELDS, BOWLER_EVENTS, BATTER_EVENTS, EITHER_EVENTS };
