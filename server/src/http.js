'use strict';
// The HTTPS side of the game server (socket.io takes /socket.io/ on the same port before this runs):
//   GET /check                         reachability; the client reads only success
//   GET /chooseServer?det=...&v=...    maintenance flag, socket host and port, versions, store links
//   GET /more-games                    the maker's other games, {"games": [{"n", "i", "pn"}]}
//   GET /storage/<path>                pictures (PNG, JPEG) under the storage folder
//   GET /dev-graph/...                 the development identity service, when enabled

const fs = require('node:fs');
const path = require('node:path');
const { createDevGraph } = require('./session/devgraph');
const { rules } = require('./values');

// The game values of the server choice, under the names the client reads.
const values = [
    ['chooseServer.AV', 1.0, rules.any],
    ['chooseServer.AFDNV', false, rules.any],
    ['chooseServer.RATEME_ANDROID', 'https://play.google.com/store/apps/details?id=com.example.cricket', rules.any],
    ['chooseServer.IV', 1.0, rules.any],
    ['chooseServer.IFDNV', false, rules.any],
    ['chooseServer.RATEME_IOS', 'https://apps.apple.com/app/id0000000000', rules.any],
    ['chooseServer.m_mode', false, rules.any],
    ['chooseServer.RemoveAfter', 0, rules.seconds],
];

function reply(res, status, body) {
    const text = typeof body === 'string' ? body : JSON.stringify(body);
    res.writeHead(status, {
        'content-type': typeof body === 'string' ? 'text/plain; charset=utf-8' : 'application/json',
        'cache-control': 'no-store',
        'content-length': Buffer.byteLength(text),
    });
    res.end(text);
}

const PICTURE_TYPES = { '.png': 'image/png', '.jpg': 'image/jpeg', '.jpeg': 'image/jpeg' };
const STORAGE_PATH = /^\/storage\/((?:[A-Za-z0-9_-][A-Za-z0-9_.-]{0,63}\/){0,4}[A-Za-z0-9_-][A-Za-z0-9_.-]{0,63})$/;
const MAX_PICTURE_BYTES = 4 * 1024 * 1024;

// A picture of the storage folder, or null. Only plain names (no "..", no hidden files) of picture types
// are served, and only regular files inside the folder.
function storagePicture(storage, pathname) {
    const match = STORAGE_PATH.exec(pathname);
    if (!match || match[1].split('/').some((part) => part.includes('..'))) return null;
    const type = PICTURE_TYPES[path.extname(match[1]).toLowerCase()];
    if (!type) return null;
    const root = path.resolve(storage);
    const file = path.resolve(root, match[1]);
    if (!file.startsWith(root + path.sep)) return null;
    try {
        const real = fs.realpathSync(file);
        if (!real.startsWith(fs.realpathSync(root) + path.sep)) return null;
        const stat = fs.statSync(real);
        if (!stat.isFile() || stat.size > MAX_PICTURE_BYTES) return null;
        return { type, body: fs.readFileSync(real) };
    } catch {
        return null;
    }
}

// The more-games document; icons named without a scheme live under this server's storage address.
function moreGames(game, base) {
    return {
        games: game.lobby.moreGames.map((g) => ({ ...g, i: /^https:\/\//.test(g.i) ? g.i : `${base}storage/${g.i}` })),
    };
}

// What the client reads from the server choice; the socket address is this server's own.
function chooseServerReply(game, address) {
    const c = game.chooseServer;
    if (c.m_mode) return { m_mode: true, RemoveAfter: c.RemoveAfter };
    return {
        m_mode: false,
        host: address.host,
        port: String(address.port),
        AV: c.AV,
        AFDNV: c.AFDNV,
        RATEME_ANDROID: c.RATEME_ANDROID,
        IV: c.IV,
        IFDNV: c.IFDNV,
        RATEME_IOS: c.RATEME_IOS,
    };
}

// address() gives { host, port } as clients should reach this server, publicBase() its https address.
// routes: the domains' own paths, each route(req, res, url) true when it took the request.
function createHttpHandler({ game, settings, address, routes = [], publicBase = () => '' }) {
    const devGraph = settings.devGraph ? createDevGraph(settings) : null;

    return function handle(req, res) {
        let url;
        try {
            url = new URL(req.url, 'https://server.invalid');
        } catch {
            return reply(res, 400, 'bad request');
        }
        for (const route of routes) if (route(req, res, url)) return undefined;
        if (req.method !== 'GET') return reply(res, 405, 'method not allowed');
        if (url.pathname === '/check') return reply(res, 200, 'OK');
        if (url.pathname === '/chooseServer') return reply(res, 200, chooseServerReply(game, address()));
        if (url.pathname === '/more-games') return reply(res, 200, moreGames(game, publicBase()));
        if (url.pathname.startsWith('/storage/')) {
            const picture = storagePicture(settings.storage, url.pathname);
            if (!picture) return reply(res, 404, 'not found');
            res.writeHead(200, { 'content-type': picture.type, 'content-length': picture.body.length, 'cache-control': 'max-age=3600' });
            return res.end(picture.body);
        }
        if (devGraph) {
            const answer = devGraph(url);
            if (answer) return reply(res, answer.status, answer.body);
        }
        return reply(res, 404, 'not found');
    };
}

module.exports = { createHttpHandler, chooseServerReply, storagePicture, values };
