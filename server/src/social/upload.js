'use strict';
// The profile photo: POST /upload, a multipart form with the session token ("tok") and the picture
// ("photos"). The token must be a live session's; the file must be a PNG or JPEG within the size and
// side limits (read from its header, nothing is decoded); the stored name is chosen here, never taken
// from the request. The account's picture becomes "uploads/<name>", served like every stored picture
// under GET /storage/. The answer is {"isUploaded": "true", "image": path} or {"isUploaded": "false"}.

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

const FORM_SLACK = 16 * 1024;

class UploadRefused extends Error {
    constructor(status, reason) {
        super(reason);
        this.status = status;
        this.reason = reason;
    }
}

// The kind and size of a picture from its first bytes: { ext, width, height }, or null.
function pictureHeader(bytes) {
    const PNG = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    if (bytes.length >= 24 && bytes.subarray(0, 8).equals(PNG) && bytes.toString('latin1', 12, 16) === 'IHDR') {
        return { ext: '.png', width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
    }
    if (bytes.length >= 4 && bytes[0] === 0xff && bytes[1] === 0xd8 && bytes[2] === 0xff) {
        // Walk the segments to the first frame header (SOF0..SOF15 but DHT, JPG and DAC).
        let i = 2;
        while (i + 9 < bytes.length) {
            if (bytes[i] !== 0xff) return null;
            const marker = bytes[i + 1];
            if (marker === 0xff) {
                i += 1;
                continue;
            }
            const length = bytes.readUInt16BE(i + 2);
            if (length < 2) return null;
            if (marker >= 0xc0 && marker <= 0xcf && marker !== 0xc4 && marker !== 0xc8 && marker !== 0xcc) {
                return { ext: '.jpg', width: bytes.readUInt16BE(i + 7), height: bytes.readUInt16BE(i + 5) };
            }
            if (marker === 0xd9 || marker === 0xda) return null;
            i += 2 + length;
        }
    }
    return null;
}

// The parts of a multipart body: [{ name, filename, data }].
function readMultipart(body, boundary) {
    const delimiter = Buffer.from(`--${boundary}`);
    const parts = [];
    let at = body.indexOf(delimiter);
    if (at < 0) throw new UploadRefused(400, 'not a form');
    for (;;) {
        at += delimiter.length;
        if (body.subarray(at, at + 2).toString('latin1') === '--') return parts;
        const headEnd = body.indexOf('\r\n\r\n', at);
        if (headEnd < 0) throw new UploadRefused(400, 'bad form part');
        const head = body.toString('utf8', at, headEnd);
        const next = body.indexOf(Buffer.from(`\r\n--${boundary}`), headEnd + 4);
        if (next < 0) throw new UploadRefused(400, 'unfinished form');
        const disposition = /content-disposition:\s*form-data;([^\r\n]*)/i.exec(head);
        if (!disposition) throw new UploadRefused(400, 'bad form part');
        const name = /\bname="([^"]*)"/i.exec(disposition[1]);
        const filename = /\bfilename="([^"]*)"/i.exec(disposition[1]);
        parts.push({ name: name ? name[1] : '', filename: filename ? filename[1] : null, data: body.subarray(headEnd + 4, next) });
        at = next + 2;
    }
}

// deps: { store, users, game, log, clock, storage, tokenOwner(tok) -> userId | null }
function createUpload({ store, users, game, log, clock, storage, tokenOwner }) {
    const values = game.social;
    const uploads = path.join(storage, 'uploads');

    function answer(res, status, body) {
        const text = JSON.stringify(body);
        res.writeHead(status, { 'content-type': 'application/json', 'cache-control': 'no-store', 'content-length': Buffer.byteLength(text) });
        res.end(text);
    }

    function readBody(req, limit) {
        return new Promise((resolve, reject) => {
            const chunks = [];
            let size = Number(req.headers['content-length'] || 0);
            if (size > limit) return reject(new UploadRefused(413, 'too large'));
            size = 0;
            req.on('data', (chunk) => {
                size += chunk.length;
                if (size > limit) {
                    reject(new UploadRefused(413, 'too large'));
                    req.pause();
                    return;
                }
                chunks.push(chunk);
            });
            req.on('end', () => resolve(Buffer.concat(chunks)));
            req.on('error', reject);
            return undefined;
        });
    }

    async function upload(req) {
        const type = /^multipart\/form-data;\s*boundary="?([^";]{1,70})"?/i.exec(req.headers['content-type'] || '');
        if (!type) throw new UploadRefused(400, 'not a form');
        const body = await readBody(req, values.uploadMaxBytes + FORM_SLACK);
        const parts = readMultipart(body, type[1]);
        const tok = parts.find((p) => p.name === 'tok' && p.filename === null);
        const userId = tok ? tokenOwner(tok.data.toString('utf8')) : null;
        if (!userId) throw new UploadRefused(403, 'no session');
        const photo = parts.find((p) => p.name === 'photos');
        if (!photo) throw new UploadRefused(400, 'no picture');
        if (photo.filename && /[/\\]|\.\./.test(photo.filename)) throw new UploadRefused(400, 'a path in the file name');
        if (photo.data.length > values.uploadMaxBytes) throw new UploadRefused(413, 'too large');
        const header = pictureHeader(photo.data);
        if (!header) throw new UploadRefused(415, 'not a picture');
        const max = values.uploadMaxSide;
        if (header.width < 1 || header.height < 1 || header.width > max || header.height > max) {
            throw new UploadRefused(415, 'picture size refused');
        }
        const name = `${crypto.randomBytes(16).toString('hex')}${header.ext}`;
        fs.mkdirSync(uploads, { recursive: true });
        fs.writeFileSync(path.join(uploads, name), photo.data, { flag: 'wx' });
        const picture = `uploads/${name}`;
        store.setProfile(userId, users.userById(userId).name, picture);
        log.info('social.upload', { user: userId, bytes: photo.data.length, at: clock.now() });
        return picture;
    }

    // The HTTP route: true when it took the request.
    return function route(req, res, url) {
        if (url.pathname === '/upload') {
            if (req.method !== 'POST') {
                answer(res, 405, { isUploaded: 'false' });
                return true;
            }
            upload(req).then(
                (image) => answer(res, 200, { isUploaded: 'true', image }),
                (err) => {
                    if (!(err instanceof UploadRefused)) log.error('social.upload_fail', { error: err && err.name, detail: err && err.message });
                    else log.info('social.upload_refused', { reason: err.reason });
                    answer(res, err instanceof UploadRefused ? err.status : 500, { isUploaded: 'false' });
                    if (err instanceof UploadRefused && err.status === 413) req.destroy();
                },
            );
            return true;
        }
        return false;
    };
}

module.exports = { createUpload, pictureHeader };
