'use strict';
// The server side of bench/throughput.js: node bench/serve.js game|echo DIR CERT KEY
// Listens on 127.0.0.1 with an ephemeral port, prints {"port": N} on one line, runs until killed.

const fs = require('node:fs');
const https = require('node:https');
const path = require('node:path');
const { Server } = require('socket.io');

const { startServer } = require('../src/main');
const { loadSettings } = require('../src/settings');
const { loadGame } = require('../src/game');
const { createLogger } = require('../src/log');

async function main() {
    const [mode, dir, cert, key] = process.argv.slice(2);
    if (mode === 'echo') {
        const server = https.createServer({ cert: fs.readFileSync(cert), key: fs.readFileSync(key) });
        const ioServer = new Server(server, { transports: ['websocket'], serveClient: false });
        ioServer.on('connection', (socket) => socket.on('ping', () => socket.emit('pong', {})));
        server.listen(0, '127.0.0.1', () => console.log(JSON.stringify({ port: server.address().port })));
        return;
    }
    const settings = loadSettings({
        CRICKET_HOST: '127.0.0.1',
        CRICKET_PORT: '0',
        CRICKET_TLS_CERT: cert,
        CRICKET_TLS_KEY: key,
        CRICKET_ENVELOPE_KEY_FILE: path.join(dir, 'envelope.key'),
        CRICKET_DB: path.join(dir, 'bench.db'),
        CRICKET_STORAGE: path.join(dir, 'storage'),
    });
    // The per-socket rate limit would measure itself, not the server: lift it for the run.
    const game = loadGame({ limits: { ratePerSecond: 1e9, rateBurst: 1e9 } });
    const server = await startServer({ settings, game, log: createLogger(() => {}) });
    console.log(JSON.stringify({ port: server.port }));
}

main();
