'use strict';
// The stock pictures a fresh server serves under its storage address: the player avatars
// "images/user_avatar/1.png" to "19.png" (also the robots' faces) and the more-games icons. Each is drawn
// here as a small PNG (a coloured badge with a simple figure) and written only when the file is missing,
// so pictures an operator put in place are kept.

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
});

function crc32(buf) {
    let c = 0xffffffff;
    for (const byte of buf) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
    const len = Buffer.alloc(4);
    len.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(body));
    return Buffer.concat([len, body, crc]);
}

// RGBA pixels from pixel(x, y) -> [r, g, b, a].
function encodePng(width, height, pixel) {
    const raw = Buffer.alloc((width * 4 + 1) * height);
    for (let y = 0; y < height; y++) {
        raw[y * (width * 4 + 1)] = 0;
        for (let x = 0; x < width; x++) {
            const [r, g, b, a] = pixel(x, y);
            raw.set([r, g, b, a], y * (width * 4 + 1) + 1 + x * 4);
        }
    }
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header.set([8, 6, 0, 0, 0], 8);
    return Buffer.concat([
        Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
        chunk('IHDR', header),
        chunk('IDAT', zlib.deflateSync(raw)),
        chunk('IEND', Buffer.alloc(0)),
    ]);
}

function hsl(h, s, l) {
    const f = (n) => {
        const k = (n + h / 30) % 12;
        const a = s * Math.min(l, 1 - l);
        return Math.round(255 * (l - a * Math.max(-1, Math.min(k - 3, 9 - k, 1))));
    };
    return [f(0), f(8), f(4)];
}

// A round badge of `hue` with a head-and-shoulders figure.
function avatar(hue, size = 128) {
    const bg = hsl(hue, 0.55, 0.45);
    const fg = hsl(hue, 0.35, 0.88);
    const c = size / 2;
    return encodePng(size, size, (x, y) => {
        const d = Math.hypot(x - c, y - c);
        if (d > c - 1) return [0, 0, 0, 0];
        const head = Math.hypot(x - c, y - size * 0.4) < size * 0.17;
        const body = Math.hypot((x - c) / 1.3, y - size * 0.92) < size * 0.32;
        return head || body ? [...fg, 255] : [...bg, 255];
    });
}

// A rounded square of `hue` with a ball in the middle.
function icon(hue, size = 128) {
    const bg = hsl(hue, 0.6, 0.5);
    const ball = hsl(hue, 0.2, 0.95);
    return encodePng(size, size, (x, y) => {
        const r = size * 0.18;
        const dx = Math.max(0, Math.abs(x - size / 2) - (size / 2 - r));
        const dy = Math.max(0, Math.abs(y - size / 2) - (size / 2 - r));
        if (Math.hypot(dx, dy) > r) return [0, 0, 0, 0];
        return Math.hypot(x - size / 2, y - size / 2) < size * 0.24 ? [...ball, 255] : [...bg, 255];
    });
}

function writeIfMissing(file, make) {
    if (fs.existsSync(file)) return;
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, make());
}

function writeStockPictures(storage) {
    for (let i = 1; i <= 19; i++) {
        writeIfMissing(path.join(storage, 'images', 'user_avatar', `${i}.png`), () => avatar((i * 47) % 360));
    }
    const games = { football: 120, tennis: 200, carrom: 30 };
    for (const [name, hue] of Object.entries(games)) {
        writeIfMissing(path.join(storage, 'more-games', `${name}.png`), () => icon(hue));
    }
}

module.exports = { writeStockPictures, encodePng };
