'use strict';
// The message envelope shared with the client: AES-256-CBC with PKCS7 padding, one fixed key and IV
// (the ASCII bytes of the key file's two lines), standard Base64 with padding. seal() turns text into
// Base64; open() turns Base64 back into text or throws EnvelopeError, never anything else.

const crypto = require('node:crypto');

const KEY_BYTES = 32;
const IV_BYTES = 16;
const BLOCK = 16;
const BASE64 = /^[A-Za-z0-9+/]*={0,2}$/;

class EnvelopeError extends Error {
    constructor(reason) {
        super(`envelope refused: ${reason}`);
        this.name = 'EnvelopeError';
        this.reason = reason;
    }
}

const utf8 = new TextDecoder('utf-8', { fatal: true });

function createEnvelope(key, iv) {
    if (!Buffer.isBuffer(key) || key.length !== KEY_BYTES) throw new Error(`envelope key must be ${KEY_BYTES} bytes`);
    if (!Buffer.isBuffer(iv) || iv.length !== IV_BYTES) throw new Error(`envelope IV must be ${IV_BYTES} bytes`);
    const keyCopy = Buffer.from(key);
    const ivCopy = Buffer.from(iv);

    function seal(text) {
        if (typeof text !== 'string' || text.length === 0) throw new TypeError('seal needs a non-empty text');
        const cipher = crypto.createCipheriv('aes-256-cbc', keyCopy, ivCopy);
        return Buffer.concat([cipher.update(text, 'utf8'), cipher.final()]).toString('base64');
    }

    function open(base64) {
        if (typeof base64 !== 'string' || base64.length === 0) throw new EnvelopeError('empty');
        // Node's decoder skips characters it does not know; the client's does not, so check first.
        if (base64.length % 4 !== 0 || !BASE64.test(base64)) throw new EnvelopeError('not Base64');
        const bytes = Buffer.from(base64, 'base64');
        if (bytes.length === 0 || bytes.length % BLOCK !== 0) throw new EnvelopeError('not whole blocks');
        let plain;
        try {
            const decipher = crypto.createDecipheriv('aes-256-cbc', keyCopy, ivCopy);
            plain = Buffer.concat([decipher.update(bytes), decipher.final()]);
        } catch {
            throw new EnvelopeError('bad padding');
        }
        try {
            return utf8.decode(plain);
        } catch {
            throw new EnvelopeError('not UTF-8');
        }
    }

    return { seal, open };
}

module.exports = { createEnvelope, EnvelopeError, KEY_BYTES, IV_BYTES };
