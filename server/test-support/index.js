'use strict';
// Test support: the envelope vectors, a throwaway TLS certificate made with openssl, a server
// started on 127.0.0.1 with an ephemeral port and a frozen clock, and a client that speaks the
// envelope and records every event it receives in order.

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const https = require('node:https');
const os = require('node:os');
const path = require('node:path');
const { io } = require('socket.io-client');

const { startServer } = require('../src/main');
const { loadSettings } = require('../src/settings');
const { loadGame } = require('../src/game');
const { createEnvelope } = require('../src/envelope');
const { createMemoryLogger } = require('../src/log');

// The envelope's known answers, kept in the checkout and read by the client's tests too.
const VECTORS = path.join(__dirname, '..', '..', 'tests', 'fixtures', 'envelope.json');

function envelopeVectors() {
    return JSON.parse(fs.readFileSync(VECTORS, 'utf8'));
}

// Writes the envelope's key file of the known-answer vectors into DIR (owner-only, as the server wants it).
function writeEnvelopeKey(dir) {
    const vectors = envelopeVectors();
    const keyFile = path.join(dir, 'envelope.key');
    fs.writeFileSync(keyFile, `${vectors.key}\n${vectors.iv}\n`, { mode: 0o600 });
    return { vectors, keyFile };
}

function tempDir() {
    return fs.mkdtempSync(path.join(os.tmpdir(), 'cricket-server-test-'));
}

// A self-signed certificate for 127.0.0.1 and localhost; it is its own trust anchor in tests.
function makeCertificate(dir) {
    const cert = path.join(dir, 'cert.pem');
    const key = path.join(dir, 'key.pem');
    execFileSync('openssl', [
        'req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
        '-keyout', key, '-out', cert, '-days', '2', '-subj', '/CN=127.0.0.1',
        '-addext', 'subjectAltName=IP:127.0.0.1,DNS:localhost',
    ], { stdio: 'ignore' });
    return { cert, key, ca: fs.readFileSync(cert) };
}

function frozenClock(start = Date.UTC(2025, 0, 1)) {
    // onAdvance: what runs after each move (the server's timers that fall due).
    const clock = {
        t: start,
        onAdvance: [],
        now: () => clock.t,
        advance: (ms) => {
            clock.t += ms;
            for (const fn of [...clock.onAdvance]) fn();
            return clock.t;
        },
    };
    return clock;
}

// Starts a game server; `env` adds settings, `game` overrides game values.
async function startTestServer({ env = {}, game = {}, clock = frozenClock(), dir = tempDir(), tls } = {}) {
    const { vectors, keyFile } = writeEnvelopeKey(dir);
    const certificate = tls || makeCertificate(dir);
    const settings = loadSettings({
        CRICKET_HOST: '127.0.0.1',
        CRICKET_PORT: '0',
        CRICKET_TLS_CERT: certificate.cert,
        CRICKET_TLS_KEY: certificate.key,
        CRICKET_ENVELOPE_KEY_FILE: keyFile,
        CRICKET_DB: path.join(dir, 'cricket.db'),
        CRICKET_STORAGE: path.join(dir, 'storage'),
        ...env,
    });
    const log = createMemoryLogger();
    // Every test client comes from 127.0.0.1: the new-account limit per address is lifted unless a
    // test sets it.
    const values = { ...game, session: { newAccountsPerAddress: 100000, ...(game.session || {}) } };
    const server = await startServer({ settings, game: loadGame(values), log, clock });
    const clients = [];
    return {
        server,
        port: server.port,
        url: `https://127.0.0.1:${server.port}`,
        ca: certificate.ca,
        tls: certificate,
        envelope: createEnvelope(Buffer.from(vectors.key, 'ascii'), Buffer.from(vectors.iv, 'ascii')),
        vectors,
        log,
        clock,
        dir,
        clients,
        async connect() {
            const client = await TestClient.connect(this);
            clients.push(client);
            return client;
        },
        // Moves the server's clock on; the timers that fell due run.
        advance(ms) {
            clock.advance(ms);
        },
        // Stops the server and keeps its folder (and database) for another server.
        async stop() {
            clients.forEach((c) => c.close());
            await server.close();
        },
        async close() {
            clients.forEach((c) => c.close());
            await server.close();
            fs.rmSync(dir, { recursive: true, force: true });
        },
    };
}

// GET over HTTPS trusting `ca`; resolves to { status, headers, text }.
function httpsGet(url, ca, method = 'GET') {
    return new Promise((resolve, reject) => {
        const req = https.request(url, { method, ca, agent: false }, (res) => {
            const chunks = [];
            res.on('data', (c) => chunks.push(c));
            res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, text: Buffer.concat(chunks).toString('utf8') }));
        });
        req.on('error', reject);
        req.end();
    });
}

const WAIT_MS = 3000;

// Resolves once `condition()` holds, failing after a few seconds.
async function waitFor(condition) {
    const deadline = Date.now() + WAIT_MS;
    while (!condition()) {
        if (Date.now() > deadline) throw new Error('condition not reached in time');
        await new Promise((resolve) => setTimeout(resolve, 5));
    }
}

class TestClient {
    static async connect(ts) {
        const socket = io(ts.url, { transports: ['websocket'], ca: ts.ca, reconnection: false, forceNew: true, timeout: WAIT_MS });
        const client = new TestClient(socket, ts.envelope);
        await new Promise((resolve, reject) => {
            socket.once('connect', resolve);
            socket.once('connect_error', reject);
        });
        return client;
    }

    constructor(socket, envelope) {
        this.socket = socket;
        this.envelope = envelope;
        this.inbox = [];
        this.wake = null;
        this.closed = false;
        const push = (event) => {
            this.inbox.push(event);
            if (this.wake) this.wake();
        };
        socket.on('res', (payload) => {
            const message = JSON.parse(envelope.open(payload.data));
            push({ kind: 'res', en: message.en, data: message.data, message });
        });
        socket.on('pong', () => push({ kind: 'pong' }));
        socket.on('chat', (payload) => push({ kind: 'chat', payload }));
        socket.on('disconnect', () => {
            this.closed = true;
            push({ kind: 'disconnect' });
        });
    }

    send(code, data = {}) {
        this.socket.emit('req', { data: this.envelope.seal(JSON.stringify({ en: code, data })) });
    }

    // Sends a plaintext exactly as given, inside a valid envelope.
    sendPlain(text) {
        this.socket.emit('req', { data: this.envelope.seal(text) });
    }

    // Resolves to the next event received, failing after a few seconds.
    next() {
        if (this.inbox.length > 0) return Promise.resolve(this.inbox.shift());
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => {
                this.wake = null;
                reject(new Error('no event arrived in time'));
            }, WAIT_MS);
            this.wake = () => {
                clearTimeout(timer);
                this.wake = null;
                resolve(this.inbox.shift());
            };
        });
    }

    // The next event must be the reply `code`; returns its "data".
    async expect(code) {
        const event = await this.next();
        assert.equal(event.kind === 'res' ? event.en : event.kind, code, `expected ${code}`);
        return event.data;
    }

    // Sends "ping" and resolves to the events that arrived before its "pong".
    async ping() {
        this.socket.emit('ping', {});
        const before = [];
        for (;;) {
            const event = await this.next();
            if (event.kind === 'pong') return before;
            before.push(event);
        }
    }

    async signUpGuest(sno = 'device-0123456789abcdef') {
        this.send('GuestSignup', { sno, ult: 'guest', det: 'android', dids: '', os: 'Linux', ver: 1.0, speed: 1, dc: 'PC desktop' });
        const user = await this.expect('user_data');
        const config = await this.expect('config');
        const box = await this.expect('MBR');
        return { user, config, box };
    }

    close() {
        this.socket.close();
    }
}

module.exports = {
    envelopeVectors,
    writeEnvelopeKey,
    tempDir,
    makeCertificate,
    frozenClock,
    startTestServer,
    httpsGet,
    waitFor,
    TestClient,
};
