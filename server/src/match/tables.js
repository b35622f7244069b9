'use strict';
// The live match: every running table of this process, the in-match requests ("CLR", "RFNB", "SLR",
// "TBTSO", "REMATCH"), rejoin on sign-in and the seat kept when a link drops. Tables are written to
// the database at every ball boundary; `restore()` brings back the running ones after a restart, each
// from its last completed ball, with both seats waiting for their players.

const crypto = require('node:crypto');
const { readFields } = require('../wire');
const { Table } = require('./table');
const { openMatchStore } = require('./store');
const { createScheduler } = require('./scheduler');

const ID = { type: 'string', optional: true, max: 64 };
const GT = { type: 'integer', optional: true };

// deps: { database, ledger, users, config (the "config" game values), values (the match values), log,
//         clock, reach, random, timers }
// reach: { sendTo(userId, code, data), sendMessageTo(userId, message) }
function createMatch(deps) {
    const { users, log, clock, reach, values } = deps;
    const random = deps.random || Math.random;
    const timers = deps.timers || createScheduler({ clock, log });
    const mstore = openMatchStore(deps);
    const tables = new Map();
    const byUser = new Map();
    let onRematch = () => {};
    // Other domains: what a settled table's result feeds, and in-match requests of players who sit at
    // no live table (a challenge's innings): elsewhere(code, ctx, fields, data) is true when it took one.
    const settledHooks = [];
    let elsewhere = () => false;

    function forget(table) {
        tables.delete(table.id);
        for (const id of table.humans) if (byUser.get(id) === table) byUser.delete(id);
    }

    function adopt(table) {
        tables.set(table.id, table);
        for (const id of table.humans) byUser.set(id, table);
        return table;
    }

    const tableDeps = {
        values, log, clock, timers, reach, mstore, random,
        onClosed: (table) => forget(table),
        onRematch: (table) => onRematch(table),
        onSettled: (state) => {
            for (const fn of settledHooks) fn(state);
        },
    };

    function robotLevel(level) {
        const { SD_ARRAY: sd, BD_ARRAY: bd } = deps.config;
        const i = Math.min(level, sd.length - 1, bd.length - 1);
        return { BD: bd[i], SD: sd[i] };
    }

    // A seat's public face: name, picture, hand and kit as the other player sees them.
    function seatOf(userId) {
        const user = users.userById(userId);
        return { id: user.id, un: user.name, pp: user.picture, ht: user.hand, pdc: JSON.parse(user.kit), run: String(user.runs) };
    }

    function robotSeat() {
        const kits = deps.config.rdc;
        const name = values.robotNames[Math.floor(random() * values.robotNames.length)];
        return {
            id: `robot-${crypto.randomBytes(6).toString('hex')}`,
            robot: true,
            un: name,
            pp: values.robotPicture,
            ht: random() < 0.2 ? 1 : 0,
            pdc: kits[Math.floor(random() * kits.length)],
            run: '0',
        };
    }

    // Opens a table for `players` (user ids, or null for a new robot) and holds their bets; `robot`
    // seats a robot that played before (a rematch). Returns the table, or { short: [user ids] } when
    // someone cannot pay.
    function openTable({ players, bet, overs, rematchOf = null, robot: again = null }) {
        const seats = players.map((id) => (id === null ? again || robotSeat() : seatOf(id)));
        const robot = seats.some((p) => p.robot);
        const s = {
            id: crypto.randomBytes(12).toString('hex'),
            gt: 1,
            overs,
            bet,
            players: seats,
            robotLevel: robotLevel(robot ? Math.floor(random() * 5) : 0),
            phase: 'toss',
            rematchOf,
            toss: null,
            innings: [],
            timeouts: {},
            ballNo: 0,
            field: 1,
        };
        const holders = seats.filter((p) => !p.robot).map((p) => p.id);
        const short = mstore.openTable(s.id, s, holders, bet, clock.now());
        if (short.length > 0) return { short };
        log.info('table.open', { table: s.id, bet, overs, robot: robot || undefined, rematchOf: rematchOf || undefined });
        return adopt(new Table(s, tableDeps));
    }

    // After a restart: every table that was playing resumes from its last completed ball once its
    // players are back; one still in its toss gives both bets back.
    function restore() {
        for (const { id, state } of mstore.runningTables()) {
            const table = adopt(new Table(state, tableDeps));
            if (state.phase !== 'play') {
                table.void('restart before play');
                continue;
            }
            for (const userId of table.humans) {
                const seat = table.seats.get(userId);
                seat.connected = false;
                seat.pause = timers.after(values.pauseSeatMs, () => table.seatLost(userId));
            }
            table.step = 'held';
            log.info('table.restored', { table: id, ball: state.ballNo });
        }
    }

    const tableOf = (userId) => byUser.get(userId) || null;

    // A request for the table of the sender; anything for a table he is not in changes nothing.
    function inTable(code, fn) {
        return (ctx, fields, data) => {
            const table = tableOf(ctx.userId);
            if (!table && elsewhere(code, ctx, fields, data)) return undefined;
            if (!table) return log.info('request.drop', { code, reason: 'not at a table', sid: ctx.id });
            return fn(table, ctx.userId, fields, data);
        };
    }

    const handlers = {
        CLR: {
            fields: { ev: { type: 'string', max: 32 } },
            handle: inTable('CLR', (table, userId, fields, data) => table.relay(userId, data, readFields)),
        },
        RFNB: { fields: {}, handle: inTable('RFNB', (table, userId) => table.ready4(userId)) },
        SLR: {
            fields: {
                gt: GT,
                extra: { type: 'string', max: 16 },
                bye: { type: 'string', max: 16 },
                run: { type: 'integer' },
                wkt: { type: 'string', max: 16 },
                pt: { type: 'string', optional: true, max: 8 },
                nbwr: { type: 'integer', optional: true },
                ID,
            },
            handle: inTable('SLR', (table, userId, f) => table.report(userId, f)),
        },
        TBTSO: { fields: { ID }, handle: inTable('TBTSO', (table, userId) => table.stopClock(userId)) },
        REMATCH: {
            fields: { rUserId: ID, type: { type: 'string', optional: true, max: 8 }, gt: GT, coins: { type: 'string', optional: true, max: 20 }, ID },
            // The bet, the overs and the opponent are the finished table's, whatever the request says.
            handle: inTable('REMATCH', (table, userId) => table.askRematch(userId)),
        },
    };

    // Sign-in: a player with a seat at a running table gets "RLRR" after his profile.
    function signedIn(link, userId) {
        const table = tableOf(userId);
        if (table) table.rejoin(userId);
    }

    function rejoinOf(userId) {
        const table = tableOf(userId);
        return Boolean(table && table.s.phase !== 'result' && !table.closed);
    }

    function dropped(userId) {
        const table = tableOf(userId);
        if (table) table.dropped(userId);
    }

    return {
        handlers,
        openTable,
        restore,
        tableOf,
        signedIn,
        rejoinOf,
        dropped,
        setRematch: (fn) => {
            onRematch = fn;
        },
        // fn(state) after each table's coins moved at its result (state.result, state.innings, players).
        onSettled: (fn) => settledHooks.push(fn),
        setElsewhere: (fn) => {
            elsewhere = fn;
        },
        tables,
        timers,
        reach,
        // Writes every running table that stands between two balls (at shutdown). A table with a ball on
        // its way keeps what was written at its last completed ball: that ball is bowled again after a
        // restart, so what it counted so far (its number, a time-out) must not be kept.
        saveAll: () => {
            for (const table of tables.values()) if (!table.closed && table.s.phase === 'play' && table.betweenBalls) table.save();
        },
        tick: () => timers.tick(),
        close: () => timers.close(),
    };
}

module.exports = { createMatch };
