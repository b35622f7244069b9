'use strict';
// Run by hand: node bench/throughput.js [clients] [pings per client]
// Measures, on loopback, how many messages per second one server process (pinned to one core when
// `taskset` exists) handles: the game server for guest sign-ins followed by pings, and beside it a
// bare socket.io echo server over the same TLS answering the same pings. Both runs are bounded in
// count and in time (at most 20 s each) and stop their server when done.

const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const readline = require('node:readline');
const { io } = require('socket.io-client');

const { makeCertificate, tempDir, envelopeVectors } = require('../test-support');
const { createEnvelope } = require('../src/envelope');

const CLIENTS = Math.min(Number(process.argv[2]) || 20, 200);
const PINGS = Math.min(Number(process.argv[3]) || 500, 5000);
const WINDOW = 8; // pings in flight per client
const PHASE_LIMIT_MS = 20000;

function startChild(mode, dir, tls) {
    const pin = spawnSync('taskset', ['--version']).status === 0;
    const args = [path.join(__dirname, 'serve.js'), mode, dir, tls.cert, tls.key];
    const child = pin ? spawn('taskset', ['-c', '0', process.execPath, ...args]) : spawn(process.execPath, args);
    child.stderr.resume();
    return new Promise((resolve, reject) => {
        const lines = readline.createInterface({ input: child.stdout });
        lines.once('line', (line) => resolve({ child, port: JSON.parse(line).port, pinned: pin }));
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

async function main() {
    const dir = tempDir();
    try {
        const tls = makeCertificate(dir);
        const v = envelopeVectors();
        fs.writeFileSync(path.join(dir, 'envelope.key'), `${v.key}\n${v.iv}\n`, { mode: 0o600 });
        const envelope = createEnvelope(Buffer.from(v.key, 'ascii'), Buffer.from(v.iv, 'ascii'));

        const echo = await phase('echo', dir, tls, envelope);
        const game = await phase('game', dir, tls, envelope);
        const core = game.pinned ? 'one core (taskset -c 0)' : 'one Node thread (taskset not found)';
        console.log(`${CLIENTS} clients x ${PINGS} pings, ${WINDOW} in flight each, server on ${core}, TLS on loopback`);
        console.log(`bare socket.io echo: ${Math.round(echo.perSecond)} messages/s`);
        console.log(`game server:         ${Math.round(game.perSecond)} messages/s (sign-ins alone: ${Math.round(game.signInPerSecond)}/s)`);
    } finally {
        fs.rmSync(dir, { recursive: true, force: true });
    }
}

main().catch((err) => {
    console.error(err.message);
    process.exitCode = 1;
});
