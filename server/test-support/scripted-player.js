'use strict';
// A scripted player of the live match: signs in as a guest, asks for a match, calls the toss, chooses
// to bat or bowl, and in the match plays its side of every ball through the same messages the game
// client sends ("CLR" steps, "TBTSO", "SLR", "RFNB"), then answers the result (rematch or home).
// Tests drive it in-process; run as a program it plays one side against a running server:
//
//   node test-support/scripted-player.js --url https://127.0.0.1:7443 --key-file .local/envelope.key \
//        [--ca .local/ca.pem] [--sno device-id-of-16+chars] [--overs 1] [--bet 100] \
//        [--toss head|tail] [--choose batting|bowling] [--rematch yes|no] [--idle-bowler] [--quiet]

const fs = require('node:fs');
const { io } = require('socket.io-client');
const { createEnvelope } = require('../src/envelope');

// The verdict of each ball as the batting side reports it, cycling: runs, extra, bye, wicket.
const DEFAULT_BALLS = [
    { run: 1, extra: 'none', bye: 'none', wkt: 'none' },
    { run: 4, extra: 'none', bye: 'none', wkt: 'none' },
    { run: 0, extra: 'none', bye: 'none', wkt: 'none' },
    { run: 6, extra: 'none', bye: 'none', wkt: 'none' },
    { run: 2, extra: 'none', bye: 'none', wkt: 'none' },
    { run: 0, extra: 'wd', bye: 'none', wkt: 'none' },
    { run: 1, extra: 'none', bye: 'none', wkt: 'none' },
];

class ScriptedPlayer {
    // options: { url, envelope, ca, sno, overs, bet, toss, choose, rematch (true/false/undefined),
    //            bowl (false: let the time run out), report (false: send no "SLR"), ready (false: no "RFNB"),
    //            balls (verdicts by ball), onEvent(event) }
    constructor(options) {
        this.o = { overs: 1, bet: 100, toss: 'head', choose: 'batting', bowl: true, report: true, ready: true, balls: DEFAULT_BALLS, ...options };
        this.events = [];
        this.sent = [];
        this.waiters = [];
        this.id = null;
        this.opp = null;
        this.ballNo = 0;
        this.pongs = [];
        this.isRobotMatch = false;
        this.paused = false; // a paused player receives but does not answer
    }

    connect() {
        const socket = io(this.o.url, { transports: ['websocket'], ca: this.o.ca, reconnection: false, forceNew: true, timeout: 5000 });
        this.socket = socket;
        socket.on('res', (payload) => {
            let message;
            try {
                message = JSON.parse(this.o.envelope.open(payload.data));
            } catch {
                return;
            }
            this.receive(message);
        });
        // A link that closes answers no more pings: whoever waits for one goes on.
        socket.on('disconnect', () => this.pongs.splice(0).forEach((resolve) => resolve()));
        socket.on('pong', () => {
            const resolve = this.pongs.shift();
            if (resolve) resolve();
        });
        return new Promise((resolve, reject) => {
            socket.once('connect', resolve);
            socket.once('connect_error', reject);
        });
    }

    send(code, data = {}) {
        this.sent.push({ en: code, data });
        this.socket.emit('req', { data: this.o.envelope.seal(JSON.stringify({ en: code, data })) });
    }

    // "CLR" as the client frames it: the event's own fields, then its own "ID" and "gt".
    relay(data) {
        this.send('CLR', { ...data, ID: this.id, gt: 1 });
    }

    ping() {
        if (!this.socket.connected) return Promise.resolve();
        return new Promise((resolve) => {
            this.pongs.push(resolve);
            this.socket.emit('ping', {});
        });
    }

    // Resolves with the data of the next message `code` (counting those that already came).
    waitFor(code, { after = 0, timeoutMs = 5000 } = {}) {
        const seen = this.events.filter((e) => e.en === code);
        if (seen.length > after) return Promise.resolve(seen[after].data);
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => reject(new Error(`${code} did not arrive`)), timeoutMs);
            this.waiters.push({ code, after, resolve: (d) => (clearTimeout(timer), resolve(d)) });
        });
    }

    count(code) {
        return this.events.filter((e) => e.en === code).length;
    }

    last(code) {
        const list = this.events.filter((e) => e.en === code);
        return list.length ? list[list.length - 1].data : undefined;
    }

    signUp(sno = this.o.sno) {
        this.send('GuestSignup', { sno, ult: 'guest', det: 'android', dids: '', os: 'Linux', ver: 1.0, speed: 1, dc: 'PC desktop' });
        return this.waitFor('user_data', { after: this.count('user_data') });
    }

    resume() {
        this.send('RLR', { UserId: this.id, det: 'android', speed: 1, tok: this.tok });
    }

    play() {
        this.send('PR', { speed: 1, type: String(this.o.overs), coins: String(this.o.bet), gt: 1 });
    }

    receive(message) {
        const data = message.data === undefined ? message : message.data;
        const event = { en: message.en, data, message };
        this.events.push(event);
        if (this.o.onEvent) this.o.onEvent(event);
        try {
            if (!this.paused) this.react(message.en, data, message);
        } finally {
            const still = [];
            for (const w of this.waiters) {
                const seen = this.events.filter((e) => e.en === w.code);
                if (seen.length > w.after) w.resolve(seen[w.after].data);
                else still.push(w);
            }
            this.waiters = still;
        }
    }

    react(code, d) {
        switch (code) {
            case 'user_data':
                this.id = d.id;
                if (d.tok) this.tok = d.tok;
                this.coins = d.coins;
                break;
            case 'TSR':
                if (d.flag === '1' && d.ID === this.id && this.o.toss) this.send('TSP', { rUserId: d.rUserId, select: this.o.toss, type: String(this.o.overs) });
                break;
            case 'TSPR':
                if (d.flag === '1' && d.ID === this.id && this.o.choose) {
                    this.send('FINALTABLE', { rUserId: d.rUserId, select: this.o.choose, type: String(this.o.overs) });
                }
                break;
            case 'GCR':
                this.isRobotMatch = d.is_robot === 'true';
                this.opp = d.batting === this.id ? d.bowling : d.batting;
                this.tableId = d.tableId;
                break;
            case 'RLRR':
                this.isRobotMatch = d.is_robot === true;
                this.tableId = d.tableId;
                this.opp = d.batting === this.id ? d.bowling : d.batting;
                break;
            case 'timer':
                this.onBall(d);
                break;
            case 'TUT':
                this.delivered();
                break;
            case 'CLR':
                if (d.ev === 'swing') this.delivered();
                break;
            case 'SLRR':
                if (d._iic !== true && this.o.ready) this.send('RFNB', {});
                break;
            case 'INC':
                if (this.o.ready) this.send('RFNB', {});
                break;
            case 'HTHR':
                if (this.o.rematch === true) this.send('REMATCH', { rUserId: this.opp, type: String(this.o.overs), gt: 1, coins: String(this.o.bet), ID: this.id });
                else if (this.o.rematch === false) this.send('HOME', {});
                break;
            default:
                break;
        }
    }

    onBall(d) {
        this.ballNo += 1;
        this.bowler = d.ID;
        const iBowl = d.ID === this.id;
        this.verdict = this.o.balls[(this.ballNo - 1) % this.o.balls.length];
        if (iBowl) {
            if (!this.o.bowl) return; // the time runs out; "TUT" brings the server's delivery
            this.relay({ ev: 'pMark', x: 0.2, z: -8.5, fw: 1 });
            this.relay({ ev: 'force', f: 0.62, spd: 131.5, nb: 'none' });
            this.relay({ ev: 'swing', typ: 2 });
            this.send('TBTSO', { ID: this.id });
        } else if (this.isRobotMatch) {
            // The client bowls the robot's ball itself and stops the clock in the robot's name.
            this.send('TBTSO', { ID: d.ID });
            this.bat();
        }
    }

    // The ball is on its way: the batting side plays it, and both report its end.
    delivered() {
        if (!this.verdict) return;
        if (this.bowler !== this.id) this.bat();
        this.endBall();
    }

    bat() {
        if (!this.verdict || this.batted === this.ballNo) return;
        this.batted = this.ballNo;
        this.relay({ ev: 'ShotConfig', reg: 12.5, st: 3, a: 20, id: 1, dx: 0.5, sId: 7, isDumy: false, cId: 0 });
        if (this.verdict.run > 0) this.relay({ ev: 'run', delay: 0.4 });
        if (this.isRobotMatch) this.endBall();
    }

    endBall() {
        if (!this.o.report || !this.verdict) return;
        const v = this.verdict;
        this.send('SLR', { gt: 1, extra: v.extra, bye: v.bye, run: v.run, wkt: v.wkt, pt: this.bowler === this.id ? 'ball' : 'bat', nbwr: 0, ID: this.id });
        this.verdict = null;
    }

    close() {
        if (this.socket) this.socket.close();
    }
}

function flagsOf(argv) {
    const out = {};
    for (let i = 0; i < argv.length; i++) {
        const name = argv[i].replace(/^--/, '');
        if (['idle-bowler', 'quiet'].includes(name)) out[name] = true;
        else out[name] = argv[++i];
    }
    return out;
}

async function main() {
    const f = flagsOf(process.argv.slice(2));
    if (!f.url || !f['key-file']) {
        process.stderr.write('usage: scripted-player.js --url https://host:port --key-file FILE [--ca FILE] [--sno ID] [--overs N] [--bet N] [--toss head|tail] [--choose batting|bowling] [--rematch yes|no] [--idle-bowler] [--quiet]\n');
        process.exit(2);
    }
    const [key, iv] = fs.readFileSync(f['key-file'], 'latin1').split(/\r?\n/);
    const player = new ScriptedPlayer({
        url: f.url,
        envelope: createEnvelope(Buffer.from(key, 'ascii'), Buffer.from(iv, 'ascii')),
        ca: f.ca ? fs.readFileSync(f.ca) : undefined,
        sno: f.sno || `scripted-${process.pid}-0000000000`,
        overs: Number(f.overs || 1),
        bet: Number(f.bet || 100),
        toss: f.toss || 'head',
        choose: f.choose || 'batting',
        rematch: f.rematch === undefined ? false : f.rematch === 'yes',
        bowl: !f['idle-bowler'],
        onEvent: (e) => {
            if (!f.quiet) process.stdout.write(`<- ${e.en} ${JSON.stringify(e.message.data === undefined ? e.message : e.message.data)}\n`);
        },
    });
    await player.connect();
    const user = await player.signUp();
    process.stdout.write(`signed in as ${user.id} (${user.un}), ${user.coins} coins\n`);
    if (!user.rejoin) player.play();
    await player.waitFor('HTHR', { timeoutMs: 30 * 60 * 1000 });
    const result = player.last('HTHR');
    process.stdout.write(`result: ${result.type} (reason ${result.reason})\n`);
    setTimeout(() => {
        player.close();
        process.exit(0);
    }, 3000);
}

if (require.main === module) {
    main().catch((err) => {
        process.stderr.write(`scripted player: ${err.message}\n`);
        process.exit(1);
    });
}

module.exports = { ScriptedPlayer, DEFAULT_BALLS };
