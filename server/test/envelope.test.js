'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');

const { createEnvelope, EnvelopeError } = require('../src/envelope');
const { envelopeVectors } = require('../test-support');

const vectors = envelopeVectors();
const key = Buffer.from(vectors.key, 'ascii');
const iv = Buffer.from(vectors.iv, 'ascii');
const envelope = createEnvelope(key, iv);

test('every valid vector seals to its cipher text and opens back to its plain text', () => {
    assert.ok(vectors.cases.length > 0);
    for (const { plain, cipher } of vectors.cases) {
        assert.equal(envelope.seal(plain), cipher, `seal ${JSON.stringify(plain)}`);
        assert.equal(envelope.open(cipher), plain, `open ${cipher}`);
    }
});

test('every invalid vector is refused with an envelope error', () => {
    assert.ok(vectors.invalid.length > 0);
    for (const { cipher, why } of vectors.invalid) {
        assert.throws(() => envelope.open(cipher), EnvelopeError, why);
    }
});

test('Base64 that the client would refuse is refused here too', () => {
    const good = vectors.cases.find((c) => /[+/]/.test(c.cipher) && c.cipher.endsWith('=')).cipher;
    const cases = [
        ['line break inside', good.slice(0, 8) + '\n' + good.slice(8)],
        ['missing padding', good.replace(/=+$/, '')],
        ['URL-safe alphabet', good.replace(/\+/g, '-').replace(/\//g, '_')],
        ['padding in the middle', good.slice(0, 4) + '=' + good.slice(5)],
        ['not text', 42],
    ];
    for (const [why, cipher] of cases) assert.throws(() => envelope.open(cipher), EnvelopeError, why);
});

test('a plain text that is not UTF-8 is refused', () => {
    const cipher = crypto.createCipheriv('aes-256-cbc', key, iv);
    const sealed = Buffer.concat([cipher.update(Buffer.from([0x7b, 0xff, 0xfe, 0x7d])), cipher.final()]).toString('base64');
    assert.throws(() => envelope.open(sealed), (err) => err instanceof EnvelopeError && err.reason === 'not UTF-8');
});

test('a key or IV of the wrong length cannot make an envelope', () => {
    assert.throws(() => createEnvelope(key.subarray(0, 31), iv), /32 bytes/);
    assert.throws(() => createEnvelope(key, Buffer.concat([iv, Buffer.from('x')])), /16 bytes/);
});
