'use strict';
// The HTTPS side of the game server (socket.io takes /socket.io/ on the same port before this runs):
//   GET /check                         reachability; the client reads only success
//   GET /chooseServer?det=...&v=...    maintenance flag, socket host and port, versions, store links
//   GET /dev-graph/...                 the development identity service, when enabled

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

// address() gives { host, port } as clients should reach this server.
function createHttpHandler({ game, settings, address }) {
    const devGraph = settings.devGraph ? createDevGraph(settings) : null;

    return function handle(req, res) {
        let url;
        try {
            url = new URL(req.url, 'https://server.invalid');
        } catch {
            return reply(res, 400, 'bad request');
        }
        if (req.method !== 'GET') return reply(res, 405, 'method not allowed');
        if (url.pathname === '/check') return reply(res, 200, 'OK');
        if (url.pathname === '/chooseServer') return reply(res, 200, chooseServerReply(game, address()));
        if (devGraph) {
            const answer = devGraph(url);
            if (answer) return reply(res, answer.status, answer.body);
        }
        return reply(res, 404, 'not found');
    };
}

module.exports = { createHttpHandler, chooseServerReply, values };
