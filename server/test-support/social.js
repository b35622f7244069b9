'use strict';
// Test support for the social screens: players signed in on a test server, reading replies in
// order past the pushes a test does not look at, and the photo upload's multipart form.

const assert = require('node:assert/strict');
const https = require('node:https');

let serial = 0;

// A new guest account on `ts`: { client, id, tok }.
async function signedIn(ts, name = 'p') {
    const client = await ts.connect();
    const { user } = await client.signUpGuest(`device-${name}-${++serial}-0123456789abcdef`);
    return { client, id: user.id, tok: user.tok };
}

const nameOf = (event) => (event.kind === 'res' ? event.en : event.kind === 'chat' ? `chat:${event.payload.data.en}` : event.kind);

// Reads events until `code` ("chat:SMR" for a chat push) and returns its event; `skipped` gets the rest.
async function until(client, code, skipped = []) {
    for (;;) {
        const event = await client.next();
        if (nameOf(event) === code) return event;
        skipped.push(nameOf(event));
    }
}

// The data of the reply `code`, read past any other event.
const reply = async (client, code) => (await until(client, code)).data;

// Everything that arrives before a ping's answer, by name.
const pending = async (client) => (await client.ping()).map(nameOf);

// POSTs a multipart form of `parts` ([{ name, value } | { name, filename, data }]) to /upload.
function postForm(ts, parts, { boundary = 'xXcricketBoundaryXx' } = {}) {
    const chunks = [];
    for (const p of parts) {
        const file = p.data !== undefined;
        chunks.push(Buffer.from(`--${boundary}\r\nContent-Disposition: form-data; name="${p.name}"${file ? `; filename="${p.filename}"` : ''}\r\n`
            + (file ? 'Content-Type: application/octet-stream\r\n' : '') + '\r\n'));
        chunks.push(file ? p.data : Buffer.from(p.value));
        chunks.push(Buffer.from('\r\n'));
    }
    chunks.push(Buffer.from(`--${boundary}--\r\n`));
    const body = Buffer.concat(chunks);
    return new Promise((resolve, reject) => {
        const req = https.request(`${ts.url}/upload`, {
            method: 'POST', ca: ts.ca, agent: false,
            headers: { 'content-type': `multipart/form-data; boundary=${boundary}`, 'content-length': body.length },
        }, (res) => {
            const got = [];
            res.on('data', (c) => got.push(c));
            res.on('end', () => resolve({ status: res.statusCode, body: JSON.parse(Buffer.concat(got).toString('utf8')) }));
        });
        req.on('error', (err) => (err.code === 'ECONNRESET' || err.code === 'EPIPE' ? resolve({ status: 'reset' }) : reject(err)));
        req.end(body);
    });
}

// A PNG header of the given size (enough for the server's check; nothing decodes it).
function pngOf(width, height, extra = 0) {
    const head = Buffer.alloc(33 + extra);
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13]).copy(head);
    head.write('IHDR', 12, 'latin1');
    head.writeUInt32BE(width, 16);
    head.writeUInt32BE(height, 20);
    return head;
}

// One innings of `verdicts` batted in a challenge: "RFNB" asks for each ball, "SLR" reports it.
async function batInnings(client, verdicts) {
    let last = null;
    for (const v of verdicts) {
        client.send('RFNB', {});
        const timer = await reply(client, 'timer');
        assert.equal(timer.gt, 2);
        client.send('SLR', { gt: 2, extra: 'none', bye: 'none', wkt: 'none', run: 0, ...v });
        last = await reply(client, 'SLRR');
    }
    return last;
}

module.exports = { signedIn, until, reply, pending, postForm, pngOf, batInnings, nameOf };
