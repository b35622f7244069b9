'use strict';
// Run by hand: node bench/throughput.js [clients] [pings per client] [latency clients] [pings/s] [seconds] [rounds]
// Measures, on loopback, one server process (pinned to one core when `taskset` exists): the game
// server (guest sign-ins, then pings) and beside it a bare socket.io echo server over the same TLS
// answering the same pings.
//   throughput: how many messages per second it handles with a few pings in flight per client;
//   latency:    many clients (default 1000) each pinging at a steady rate (default 10/s): the
//               round trip's median (p50) and 99th percentile (p99) of both servers in the same run,
//               and of the game server once more with the clients signing in during the run.
// Every run is bounded in count and in time and stops its server when done. The latency runs take
// turns (echo, game, echo, ...) and report the medians over the rounds: a busy machine still skews
// single figures, the server CPU per ping much less so. Environment, for looking closer:
//   BENCH_AS_DEPLOYED=1    the game server keeps its rate limits and logs to stderr (latency only:
//                          give 0 pings for the throughput runs)
//   BENCH_NODE_ARGS="..."  options for the servers' node, e.g. --cpu-prof --cpu-prof-dir=DIR
//   BENCH_STDERR=PREFIX    the servers' stderr goes to PREFIXecho and PREFIXgame

const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const readline = require('node:readline');
const { Worker, isMainThread, parentPort, workerData } = require('node:worker_threads');
const { io } = require('socket.io-client');

const { makeCertificate, tempDir, writeEnvelopeKey } = require('../test-support');
const { createEnvelope } = require('../src/envelope');

const CLIENTS = Math.min(Number(process.argv[2]) || 20, 200);
// 0 pings leaves the throughput runs out.
const PINGS = process.argv[3] === '0' ? 0 : Math.min(Number(process.argv[3]) || 500, 5000);
const LATENCY_CLIENTS = Math.min(Number(process.argv[4]) || 1000, 1000);
const LATENCY_RATE = Math.min(Number(process.argv[5]) || 10, 20);
const LATENCY_SECONDS = Math.min(Number(process.argv[6]) || 5, 15);
const ROUNDS = Math.min(Number(process.argv[7]) || 3, 5);
const CONNECT_BATCH = 50;
const WINDOW = 8; // pings in flight per client
const PHASE_LIMIT_MS = 20000;

// Per core, the busy and the total time so far (Linux), to pin the server to the core that is the
// least busy at its start: on a shared machine core 0 may be anybody's.
function coreTimes() {
    try {
        return fs
            .readFileSync('/proc/stat', 'utf8')
            .split('\n')
            .filter((line) => /^cpu\d+ /.test(line))
            .map((line) => {
                const [name, ...fields] = line.split(/\s+/);
                const t = fields.map(Number);
                return { core: Number(name.slice(3)), idle: t[3] + t[4], total: t.reduce((a, b) => a + b, 0) };
            });
    } catch {
        return [];
    }
}

async function quietestCore() {
    const before = coreTimes();
    await new Promise((resolve) => setTimeout(resolve, 300));
    const after = coreTimes();
    let best = { core: 0, busy: Infinity };
    for (const b of before) {
        const a = after.find((x) => x.core === b.core);
        if (!a || a.total === b.total) continue;
        const busy = 1 - (a.idle - b.idle) / (a.total - b.total);
        if (busy < best.busy) best = { core: b.core, busy };
    }
    return best.core;
}

async function startChild(mode, dir, tls) {
    const pin = spawnSync('taskset', ['--version']).status === 0;
    const core = pin ? await quietestCore() : null;
    // BENCH_NODE_ARGS adds options for the server's node (e.g. "--cpu-prof --cpu-prof-dir=DIR").
    const nodeArgs = (process.env.BENCH_NODE_ARGS || '').split(' ').filter(Boolean);
    const args = [...nodeArgs, path.join(__dirname, 'serve.js'), mode, dir, tls.cert, tls.key];
    const child = pin ? spawn('taskset', ['-c', String(core), process.execPath, ...args]) : spawn(process.execPath, args);
    if (process.env.BENCH_STDERR) child.stderr.pipe(fs.createWriteStream(process.env.BENCH_STDERR + mode));
    else child.stderr.resume();
    return new Promise((resolve, reject) => {
        const lines = readline.createInterface({ input: child.stdout });
        // The processor time the server has used so far, in ms.
        const cpuMs = () =>
            new Promise((answer) => {
                lines.once('line', (line) => answer(JSON.parse(line).cpuMs));
                child.stdin.write('usage\n');
            });
        lines.once('line', (line) => resolve({ child, port: JSON.parse(line).port, pinned: pin, cpuMs }));
        child.once('exit', (code) => reject(new Error(`${mode} server stopped early (${code})`)));
    });
}

function connect(port, ca) {
    const socket = io(`https://127.0.0.1:${port}`, { transports: ['websocket'], ca, reconnection: false, forceNew: true });
    return new Promise((resolve, reject) => {
        socket.once('connect', () => resolve(socket));
        socket.once('connect_error', reject);
    });
}

// Sends `count` pings keeping WINDOW in flight; resolves when every pong came back.
function pingLoop(socket, count) {
    return new Promise((resolve) => {
        let sent = 0;
        let received = 0;
        const send = () => {
            sent++;
            socket.emit('ping', {});
        };
        socket.on('pong', () => {
            received++;
            if (received === count) resolve();
            else if (sent < count) send();
        });
        for (let i = 0; i < Math.min(WINDOW, count); i++) send();
    });
}

function signIn(socket, envelope, n) {
    return new Promise((resolve) => {
        socket.on('res', (payload) => {
            if (JSON.parse(envelope.open(payload.data)).en === 'config') resolve();
        });
        const data = { sno: `bench-device-${String(n).padStart(10, '0')}`, ult: 'guest', det: 'android', dids: '', os: 'Linux', ver: 1.0, speed: 1, dc: 'bench' };
        socket.emit('req', { data: envelope.seal(JSON.stringify({ en: 'GuestSignup', data })) });
    });
}

function withDeadline(promise, what) {
    let timer;
    const deadline = new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`${what} took longer than ${PHASE_LIMIT_MS / 1000} s`)), PHASE_LIMIT_MS);
    });
    return Promise.race([promise, deadline]).finally(() => clearTimeout(timer));
}

async function phase(mode, dir, tls, envelope) {
    const { child, port, pinned } = await startChild(mode, dir, tls);
    try {
        const sockets = await Promise.all(Array.from({ length: CLIENTS }, () => connect(port, tls.ca)));
        const started = process.hrtime.bigint();
        let signInMs = 0;
        if (mode === 'game') {
            await withDeadline(Promise.all(sockets.map((s, i) => signIn(s, envelope, i))), 'sign-in');
            signInMs = Number(process.hrtime.bigint() - started) / 1e6;
        }
        await withDeadline(Promise.all(sockets.map((s) => pingLoop(s, PINGS))), 'pings');
        const totalMs = Number(process.hrtime.bigint() - started) / 1e6;
        sockets.forEach((s) => s.close());
        const messages = CLIENTS * PINGS + (mode === 'game' ? CLIENTS : 0);
        return { perSecond: (messages / totalMs) * 1000, signInPerSecond: signInMs ? (CLIENTS / signInMs) * 1000 : 0, pinned };
    } finally {
        child.kill();
    }
}

// Opens `count` sockets a batch at a time, so the handshakes do not all land at once.
async function connectMany(port, ca, count) {
    const sockets = [];
    while (sockets.length < count) {
        const batch = Math.min(CONNECT_BATCH, count - sockets.length);
        sockets.push(...(await Promise.all(Array.from({ length: batch }, () => connect(port, ca)))));
    }
    return sockets;
}

// Each socket pings `rate` times a second until `seconds` are over, its start spread over the first
// interval; `before(socket, i)` (a sign-in, when clients arrive during the run) runs first and its
// pings start when it is done. Resolves to every round trip in ms (a ping unanswered 2 s after the
// end is counted lost).
function steadyPings(sockets, rate, seconds, before = () => undefined) {
    const intervalMs = 1000 / rate;
    const endAt = Date.now() + seconds * 1000;
    const rtts = [];
    let lost = 0;
    const runs = sockets.map(
        (socket, i) =>
            new Promise((resolve) => {
                const sentAt = [];
                socket.on('pong', () => {
                    rtts.push(Number(process.hrtime.bigint() - sentAt.shift()) / 1e6);
                });
                let timer;
                const tick = () => {
                    if (Date.now() >= endAt) {
                        clearInterval(timer);
                        setTimeout(() => {
                            lost += sentAt.length;
                            resolve();
                        }, 2000);
                        return;
                    }
                    sentAt.push(process.hrtime.bigint());
                    socket.emit('ping', {});
                };
                setTimeout(async () => {
                    await before(socket, i);
                    tick();
                    timer = setInterval(tick, intervalMs);
                }, (i / sockets.length) * intervalMs);
            }),
    );
    return Promise.all(runs).then(() => ({ rtts, lost }));
}

function percentile(sorted, p) {
    if (sorted.length === 0) return NaN;
    return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

// The latency clients run in a few worker threads, so that the measuring side is not the bottleneck.
const WORKERS = 4;

async function latencyPhase(mode, dir, tls, v, arriving = false) {
    const { child, port, cpuMs } = await startChild(mode, dir, tls);
    const workers = [];
    try {
        const ready = [];
        const done = [];
        for (let w = 0; w < WORKERS; w++) {
            const count = Math.floor(LATENCY_CLIENTS / WORKERS) + (w < LATENCY_CLIENTS % WORKERS ? 1 : 0);
            const worker = new Worker(__filename, {
                workerData: { mode, port, ca: tls.ca.toString(), key: v.key, iv: v.iv, count, first: 100000 + w * 1000, rate: LATENCY_RATE, seconds: LATENCY_SECONDS, arriving },
            });
            workers.push(worker);
            const messages = [];
            let wake = null;
            worker.on('message', (m) => (wake ? wake(m) : messages.push(m)));
            worker.on('error', (err) => (wake ? wake({ error: err.message }) : messages.push({ error: err.message })));
            const next = () =>
                new Promise((resolve) => {
                    if (messages.length > 0) resolve(messages.shift());
                    else wake = (m) => ((wake = null), resolve(m));
                });
            ready.push(next().then((m) => (m.error ? Promise.reject(new Error(m.error)) : (done.push(next()), m))));
        }
        await withDeadline(Promise.all(ready), 'connecting and signing in');
        const cpuBefore = await cpuMs();
        workers.forEach((w) => w.postMessage('go'));
        const results = await Promise.all(done);
        const cpu = (await cpuMs()) - cpuBefore;
        const rtts = [];
        let lost = 0;
        for (const r of results) {
            if (r.error) throw new Error(r.error);
            rtts.push(...r.rtts);
            lost += r.lost;
        }
        rtts.sort((a, b) => a - b);
        return { p50: percentile(rtts, 50), p99: percentile(rtts, 99), max: rtts[rtts.length - 1], count: rtts.length, lost, cpuPerPing: cpu / rtts.length };
    } finally {
        await Promise.all(workers.map((w) => w.terminate()));
        child.kill();
    }
}

// One latency worker: connects its sockets (and signs them in to the game server), says "ready",
// pings on "go", and answers with its round trips.
// With `arriving`, the game clients sign in during the run instead, spread over its first half, each
// pinging once signed in: what the pings of the others see while sign-ins are written.
async function latencyWorker({ mode, port, ca, key, iv, count, first, rate, seconds, arriving }) {
    try {
        const envelope = createEnvelope(Buffer.from(key, 'ascii'), Buffer.from(iv, 'ascii'));
        const sockets = await connectMany(port, ca, count);
        if (mode === 'game' && !arriving) await Promise.all(sockets.map((s, i) => signIn(s, envelope, first + i)));
        parentPort.postMessage({ ready: true });
        await new Promise((resolve) => parentPort.once('message', resolve));
        const spreadMs = (seconds * 1000) / 2;
        const arrive = (socket, i) =>
            new Promise((resolve) => setTimeout(resolve, (i / count) * spreadMs)).then(() => signIn(socket, envelope, first + i));
        const { rtts, lost } = await steadyPings(sockets, rate, seconds, arriving ? arrive : undefined);
        sockets.forEach((s) => s.close());
        parentPort.postMessage({ rtts, lost });
    } catch (err) {
        parentPort.postMessage({ error: err.message });
    }
}

async function throughput(dir, tls, envelope) {
    const echo = await phase('echo', dir, tls, envelope);
    const game = await phase('game', dir, tls, envelope);
    const core = game.pinned ? 'one core (taskset, the least busy at its start)' : 'one Node thread (taskset not found)';
    console.log(`${CLIENTS} clients x ${PINGS} pings, ${WINDOW} in flight each, server on ${core}, TLS on loopback`);
    console.log(`bare socket.io echo: ${Math.round(echo.perSecond)} messages/s`);
    console.log(`game server:         ${Math.round(game.perSecond)} messages/s (sign-ins alone: ${Math.round(game.signInPerSecond)}/s)`);
}

async function main() {
    const dir = tempDir();
    try {
        const tls = makeCertificate(dir);
        const v = writeEnvelopeKey(dir).vectors;
        const envelope = createEnvelope(Buffer.from(v.key, 'ascii'), Buffer.from(v.iv, 'ascii'));

        if (PINGS > 0) await throughput(dir, tls, envelope);
        // The two servers take turns, ROUNDS times each, so that a load spike of the machine does
        // not land on one of them only; the figures are the medians over the rounds.
        const rounds = { echo: [], game: [], arriving: [] };
        for (let round = 0; round < ROUNDS; round++) {
            for (const mode of ['echo', 'game']) rounds[mode].push(await latencyPhase(mode, dir, tls, v));
            rounds.arriving.push(await latencyPhase('game', dir, tls, v, true));
        }
        const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
        const summary = (runs) => ({
            p50: median(runs.map((r) => r.p50)),
            p99: median(runs.map((r) => r.p99)),
            max: median(runs.map((r) => r.max)),
            cpuPerPing: median(runs.map((r) => r.cpuPerPing)),
            count: runs.reduce((n, r) => n + r.count, 0),
            lost: runs.reduce((n, r) => n + r.lost, 0),
        });
        const echoLatency = summary(rounds.echo);
        const gameLatency = summary(rounds.game);
        const ms = (x) => x.toFixed(1).padStart(6);
        console.log(`${LATENCY_CLIENTS} clients x ${LATENCY_RATE} pings/s for ${LATENCY_SECONDS} s, ${ROUNDS} rounds each: round trip in ms (median of the rounds)`);
        const arrivingLatency = summary(rounds.arriving);
        for (const [name, r] of [['bare socket.io echo', echoLatency], ['game server', gameLatency], ['game, signing in', arrivingLatency]]) {
            console.log(`${(name + ':').padEnd(20)} p50 ${ms(r.p50)}  p99 ${ms(r.p99)}  max ${ms(r.max)}  server CPU ${(r.cpuPerPing * 1000).toFixed(1)} µs/ping  (${r.count} answered, ${r.lost} lost)`);
        }
        for (const mode of ['echo', 'game', 'arriving']) {
            console.log(`  ${mode} rounds p50/p99: ${rounds[mode].map((r) => `${r.p50.toFixed(1)}/${r.p99.toFixed(1)}`).join('  ')}`);
        }
        console.log(`game p99 / echo p99: ${(gameLatency.p99 / echoLatency.p99).toFixed(2)}`);
    } finally {
        fs.rmSync(dir, { recursive: true, force: true });
    }
}

if (isMainThread) {
    main().catch((err) => {
        console.error(err.message);
        process.exitCode = 1;
    });
} else {
    latencyWorker(workerData);
}
