'use strict';
// Stopping with SIGTERM under load: the server stops taking messages, finishes those in hand, runs the
// domains' shutdown hooks and closes the database; what it answered is in the file, whole.
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const readline = require('node:readline');
const Database = require('better-sqlite3');

const { createEnvelope } = require('../src/envelope');
const { startTestServer, tempDir, makeCertificate, envelopeVectors, writeEnvelopeKey, TestClient, waitFor } = require('../test-support');

function startChild(dir, tls) {
    writeEnvelopeKey(dir);
    fs.writeFileSync(path.join(dir, 'game.json'), JSON.stringify({ session: { newAccountsPerAddress: 100000 }, limits: { rateBurst: 100000 } }));
    const env = {
        ...process.env,
        CRICKET_HOST: '127.0.0.1',
        CRICKET_PORT: '0',
        CRICKET_TLS_CERT: tls.cert,
        CRICKET_TLS_KEY: tls.key,
        CRICKET_ENVELOPE_KEY_FILE: path.join(dir, 'envelope.key'),
        CRICKET_DB: path.join(dir, 'cricket.db'),
        CRICKET_STORAGE: path.join(dir, 'storage'),
        CRICKET_CONFIG: path.join(dir, 'game.json'),
    };
    const child = spawn(process.execPath, [path.join(__dirname, '..', 'test-support', 'serve-child.js')], { env });
    const stderr = [];
    child.stderr.on('data', (chunk) => stderr.push(chunk));
    const exited = new Promise((resolve) => child.once('exit', (code, signal) => resolve({ code, signal, stderr: Buffer.concat(stderr).toString() })));
    const port = new Promise((resolve, reject) => {
        readline.createInterface({ input: child.stdout }).once('line', (line) => resolve(JSON.parse(line).port));
        child.once('exit', () => reject(new Error('the server stopped before it listened')));
    });
    return { child, port, exited };
}

test('SIGTERM under load drains, runs the shutdown hooks and leaves a whole database', async (t) => {
    const dir = tempDir();
    t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
    const tls = makeCertificate(dir);
    const { child, port, exited } = startChild(dir, tls);
    t.after(() => child.kill('SIGKILL'));
    const ts = { url: `https://127.0.0.1:${await port}`, ca: tls.ca, envelope: testEnvelope() };

    // Twenty clients, each signing up new guests one after another as fast as they are answered.
    const answered = [];
    let stopping = false;
    const clients = await Promise.all(Array.from({ length: 20 }, () => TestClient.connect(ts)));
    const loops = clients.map(async (client, c) => {
        for (let n = 0; !stopping; n++) {
            client.send('GuestSignup', { sno: `device-shutdown-${String(c).padStart(2, '0')}-${String(n).padStart(6, '0')}` });
            // The profile, then whatever follows a sign-in ("config", the coin box) until the next profile.
            let event;
            try {
                do event = await client.next();
                while (event.kind === 'res' && event.en !== 'user_data' && event.en !== 'CO');
            } catch {
                return;
            }
            if (event.kind !== 'res' || event.en !== 'user_data') return;
            answered.push(event.data.id);
        }
    });
    await waitFor(() => answered.length >= 200);
    child.kill('SIGTERM');
    const { code, stderr } = await exited;
    stopping = true;
    clients.forEach((c) => c.close());
    await Promise.all(loops);

    assert.equal(code, 0, stderr);
    assert.match(stderr, /server\.stopped/);
    const db = new Database(path.join(dir, 'cricket.db'), { readonly: true });
    t.after(() => db.close());
    assert.equal(db.pragma('integrity_check', { simple: true }), 'ok');
    const users = db.prepare('SELECT COUNT(*) AS n FROM users').get().n;
    assert.ok(users >= answered.length, 'every answered sign-up is in the file');
    const known = new Set(db.prepare('SELECT id FROM users').all().map((r) => r.id));
    assert.ok(answered.every((id) => known.has(id)));
    const unbalanced = db.prepare(`SELECT COUNT(*) AS n FROM users u
        WHERE u.coins != (SELECT COALESCE(SUM(delta), 0) FROM coin_moves m WHERE m.user_id = u.id)`).get().n;
    assert.equal(unbalanced, 0, 'every balance is the sum of its ledger rows');
    const welcome = db.prepare("SELECT COUNT(*) AS n FROM coin_moves WHERE reason = 'welcome'").get().n;
    assert.equal(welcome, users, 'one welcome movement per account');
    const marks = db.prepare('SELECT users FROM shutdown_marks').all();
    assert.deepEqual(marks, [{ users }], 'the hook ran once, after the last sign-up was written');
});

function testEnvelope() {
    const v = envelopeVectors();
    return createEnvelope(Buffer.from(v.key, 'ascii'), Buffer.from(v.iv, 'ascii'));
}

test('close() stops taking messages, finishes those in hand, then runs the hooks', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());
    const order = [];
    let release;
    const held = new Promise((resolve) => (release = resolve));
    ts.server.dispatcher.register({
        SLOW: { auth: false, handle: async () => { order.push('slow begins'); await held; order.push('slow ends'); } },
        NEXT: { auth: false, handle: () => order.push('next') },
    });
    ts.server.onShutdown(() => order.push('hook'));
    const client = await ts.connect();
    client.send('SLOW');
    client.send('NEXT');
    await waitFor(() => order.length === 1);
    const closing = ts.server.close();
    await waitFor(() => ts.log.lines.some((line) => line.includes('server.stopping')));
    client.send('NEXT'); // after the stop: not taken
    release();
    await closing;
    assert.deepEqual(order, ['slow begins', 'slow ends', 'next', 'hook']);
});
