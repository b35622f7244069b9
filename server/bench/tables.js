'use strict';
// Run by hand: node bench/tables.js [tables] [relays per sender]
// Many live tables on one server process (pinned to one core when `taskset` exists), on loopback:
// two clients per table sign in, are paired and seated; then both members of each table send relay
// steps ("CLR"), one in flight each, and time each until their own copy comes back (the server sends
// it to both members). The clients run in a few threads. Beside it, in the same run, a bare
// socket.io server that passes the same envelopes to both sockets of a pair. Prints the relay round
// trip p50/p99 and the messages per second (each relay counts one message in and two out). Every
// phase is bounded in count and in time.

const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const https = require('node:https');
const path = require('node:path');
const readline = require('node:readline');
const { io } = require('socket.io-client');

const TABLES = Math.min(Number(process.argv[2]) || 1000, 2000);
const RELAYS = Math.min(Number(process.argv[3]) || 40, 1000);
const PHASE_LIMIT_MS = 120000;
const CONNECT_BATCH = 100;
// Client threads, so that the clients' own work does not bound what the server is measured at.
const WORKERS = Math.max(1, Math.min(4, require('node:os').availableParallelism() - 2));

// ---- the two servers, each in its own process

async function serve(mode, dir, cert, key) {
    if (mode === 'echo') {
        const { Server } = require('socket.io');
        const server = https.createServer({ cert: fs.readFileSync(cert), key: fs.readFileSync(key) });
        const ioServer = new Server(server, { transports: ['websocket'], serveClient: false });
        let waiting = null;
        ioServer.on('connection', (socket) => {
            // Sockets pair up in arrival order; each relay goes to both of the pair.
            let partner = null;
            if (waiting && waiting.connected) {
                partner = waiting;
                waiting.partner = socket;
                waiting = null;
            } else {
                waiting = socket;
            }
            socket.partner = partner;
            socket.on('req', (payload) => {
                socket.emit('res', payload);
                if (socket.partner) socket.partner.emit('res', payload);
            });
        });
        server.listen(0, '127.0.0.1', () => console.log(JSON.stringify({ port: server.address().port })));
        return;
    }
    const { startBenchGameServer } = require('./gameServer');
    // The toss is chosen by the server at once and the first ball never comes, so the tables do
    // nothing but relay.
    const server = await startBenchGameServer({
        dir, cert, key, dbName: 'tables.db',
        values: { match: { robotAfterMs: 0, tossDelayMs: 0, tossCallMs: 1, batBowlMs: 1, gcrDelayMs: 0, firstBallDelayMs: 3600000 } },
    });
    console.log(JSON.stringify({ port: server.port }));
}

// ---- the clients

function startChild(mode, dir, tls) {
    const pin = spawnSync('taskset', ['--version']).status === 0;
    const args = [__filename, '--serve', mode, dir, tls.cert, tls.key];
    const child = pin ? spawn('taskset', ['-c', '0', process.execPath, ...args]) : spawn(process.execPath, args);
    child.stderr.resume();
    return new Promise((resolve, reject) => {
        const lines = readline.createInterface({ input: child.stdout });
        lines.once('line', (line) => resolve({ child, port: JSON.parse(line).port, pinned: pin }));
        child.once('exit', (code) => reject(new Error(`${mode} server stopped early (${code})`)));
    });
}

function connect(port, ca) {
    const socket = io(`https://127.0.0.1:${port}`, { transports: ['websocket'], ca, reconnection: false, forceNew: true, timeout: 20000 });
    return new Promise((resolve, reject) => {
        socket.once('connect', () => resolve(socket));
        socket.once('connect_error', reject);
    });
}

async function connectAll(port, ca, count) {
    const sockets = [];
    for (let i = 0; i < count; i += CONNECT_BATCH) {
        const batch = Array.from({ length: Math.min(CONNECT_BATCH, count - i) }, () => connect(port, ca));
        sockets.push(...(await Promise.all(batch)));
    }
    return sockets;
}

function withDeadline(promise, what) {
    let timer;
    const deadline = new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`${what} took longer than ${PHASE_LIMIT_MS / 1000} s`)), PHASE_LIMIT_MS);
    });
    return Promise.race([promise, deadline]).finally(() => clearTimeout(timer));
}

// A client of the game server: signs in, asks for a super over, and learns its seat from "GCR".
function gameClient(socket, envelope, n) {
    const c = { socket, id: null, bowling: null, onMessage: null };
    const send = (code, data) => socket.emit('req', { data: envelope.seal(JSON.stringify({ en: code, data })) });
    c.send = send;
    c.seated = new Promise((resolve) => {
        socket.on('res', (payload) => {
            const m = JSON.parse(envelope.open(payload.data));
            if (m.en === 'user_data') {
                c.id = m.data.id;
                send('PR', { speed: 1, type: '1', coins: '100', gt: 1 });
            } else if (m.en === 'GCR') {
                c.bowling = m.data.bowling;
                resolve(c);
            } else if (c.onMessage) {
                c.onMessage(m);
            }
        });
    });
    const sno = `bench-tables-${process.pid}-${String(n).padStart(8, '0')}`;
    send('GuestSignup', { sno, ult: 'guest', det: 'android', dids: '', os: 'Linux', ver: 1.0, speed: 1, dc: 'bench' });
    return c;
}

// One relay step as the client frames it: the bowler's pitch mark, or the batter's position.
function relayStep(envelope, id, i, batter = false) {
    const step = batter ? { ev: 'PP', p: (i % 40) / 40 } : { ev: 'pMark', x: (i % 40) / 10 - 2, z: -8.5, fw: 1 };
    const data = { ...step, ID: id, gt: 1 };
    return { data: envelope.seal(JSON.stringify({ en: 'CLR', data })) };
}

// Each sender sends RELAYS steps one after another and times each until its own copy returns.
function relayLoop(senders, receive) {
    const times = [];
    return new Promise((resolve) => {
        let running = senders.length;
        for (const s of senders) {
            let n = 0;
            let sentAt = 0;
            const next = () => {
                if (n === RELAYS) {
                    if (--running === 0) resolve(times);
                    return;
                }
                n++;
                sentAt = process.hrtime.bigint();
                s.emitStep(n);
            };
            receive(s, () => {
                times.push(Number(process.hrtime.bigint() - sentAt) / 1e6);
                next();
            });
            next();
        }
    });
}

function percentile(sorted, p) {
    return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

// One worker's share of the clients: connects, seats them (game) and, on "go", relays and reports
// the round trips it timed.
async function clientWorker({ mode, port, ca, count, first, key, iv }) {
    const { parentPort } = require('node:worker_threads');
    const { createEnvelope } = require('../src/envelope');
    const envelope = createEnvelope(Buffer.from(key, 'ascii'), Buffer.from(iv, 'ascii'));
    const sockets = await withDeadline(connectAll(port, ca, count), 'connecting');
    let senders;
    let receive;
    if (mode === 'game') {
        const clients = sockets.map((s, i) => gameClient(s, envelope, first + i));
        await withDeadline(Promise.all(clients.map((c) => c.seated)), 'seating');
        // Both members send: the bowler his pitch mark, the batter his striker's position.
        senders = clients;
        for (const c of senders) c.emitStep = (i) => c.socket.emit('req', relayStep(envelope, c.id, i, c.bowling !== c.id));
        receive = (c, done) => {
            c.onMessage = (m) => {
                if (m.en === 'CLR' && m.data.ID === c.id) done();
            };
        };
    } else {
        // Pairs form in arrival order, so every socket sends; each knows its own copy by its tag and
        // opens every envelope it gets, as the game's clients do.
        senders = sockets.map((socket, i) => ({ socket, tag: `s${first + i}` }));
        for (const c of senders) c.emitStep = (i) => c.socket.emit('req', { ...relayStep(envelope, c.tag, i), tag: c.tag });
        receive = (c, done) =>
            c.socket.on('res', (payload) => {
                const m = JSON.parse(envelope.open(payload.data));
                if (payload.tag === c.tag && m.en === 'CLR') done();
            });
    }
    parentPort.postMessage({ ready: true });
    await new Promise((resolve) => parentPort.once('message', resolve));
    const times = await withDeadline(relayLoop(senders, receive), 'relaying');
    parentPort.postMessage({ times, senders: senders.length });
    sockets.forEach((s) => s.close());
}

async function phase(mode, dir, tls, vectors) {
    const { Worker } = require('node:worker_threads');
    const { child, port, pinned } = await startChild(mode, dir, tls);
    try {
        const clients = TABLES * 2;
        const per = Math.ceil(clients / WORKERS / 2) * 2;
        const workers = [];
        for (let first = 0; first < clients; first += per) {
            const workerData = { mode, port, ca: tls.ca, count: Math.min(per, clients - first), first, key: vectors.key, iv: vectors.iv };
            workers.push(new Worker(__filename, { workerData }));
        }
        const next = (w) => new Promise((resolve, reject) => {
            w.once('message', resolve);
            w.once('error', reject);
        });
        await Promise.all(workers.map(next));
        const started = process.hrtime.bigint();
        const results = workers.map(next);
        workers.forEach((w) => w.postMessage('go'));
        const done = await withDeadline(Promise.all(results), 'relaying');
        const totalMs = Number(process.hrtime.bigint() - started) / 1e6;
        await Promise.all(workers.map((w) => w.terminate()));
        const times = done.flatMap((d) => d.times).sort((a, b) => a - b);
        const senders = done.reduce((n, d) => n + d.senders, 0);
        return { tables: TABLES, senders, p50: percentile(times, 50), p99: percentile(times, 99), perSecond: ((times.length * 3) / totalMs) * 1000, pinned };
    } finally {
        child.kill();
    }
}

async function main() {
    const { makeCertificate, tempDir, writeEnvelopeKey } = require('../test-support');
    const dir = tempDir();
    try {
        const tls = makeCertificate(dir);
        const v = writeEnvelopeKey(dir).vectors;
        const echo = await phase('echo', dir, tls, v);
        const game = await phase('game', dir, tls, v);
        const core = game.pinned ? 'one core (taskset -c 0)' : 'one Node thread (taskset not found)';
        const f = (ms) => `${ms.toFixed(2)} ms`;
        console.log(`${game.tables} tables (2 clients each), ${RELAYS} relays per sender, one in flight per sender, server on ${core}, TLS on loopback`);
        console.log(`bare socket.io pair echo (${echo.senders} senders, both of each pair):                round trip p50 ${f(echo.p50)} p99 ${f(echo.p99)}, ${Math.round(echo.perSecond)} messages/s`);
        console.log(`game server relay (${game.senders} senders, both members of each table): round trip p50 ${f(game.p50)} p99 ${f(game.p99)}, ${Math.round(game.perSecond)} messages/s`);
    } finally {
        fs.rmSync(dir, { recursive: true, force: true });
    }
}

if (!require('node:worker_threads').isMainThread) {
    clientWorker(require('node:worker_threads').workerData).catch((err) => {
        console.error(err.message);
        process.exit(1);
    });
} else if (process.argv[2] === '--serve') {
    serve(...process.argv.slice(3));
} else {
    main().catch((err) => {
        console.error(err.message);
        process.exitCode = 1;
    });
}
