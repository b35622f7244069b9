'use strict';
// The game server: one HTTPS port for "check", "chooseServer" (and the development identity service
// when enabled) with socket.io at /socket.io/ on the same port. `startServer` is what tests and the
// benchmark use; run as a program it reads its settings from the environment and flags.

const fs = require('node:fs');
const https = require('node:https');
const { Server } = require('socket.io');

const { ConfigError, loadSettings, readKeyFile, loadGame } = require('./config');
const { createEnvelope } = require('./envelope');
const { createDispatcher } = require('./handlers');
const { createHttpHandler } = require('./http');
const { createGraphClient } = require('./graph');
const { createSessions } = require('./session');
const { openStore } = require('./db');
const { Link } = require('./link');
const { createLogger } = require('./log');
const { createLobby } = require('./lobby');
const { writeStockPictures } = require('./lobby/pictures');

function readPem(file, what, flag) {
    if (!file) throw new ConfigError(`no ${what} is set (${flag})`);
    try {
        return fs.readFileSync(file);
    } catch (err) {
        throw new ConfigError(`${what} ${file} cannot be read: ${err.code || err.message}`);
    }
}

// options: { settings, game, log, clock }; resolves to a handle with port, close() and the parts
// tests look at (store, sessions).
async function startServer({ settings, game = loadGame(settings.configFile), log = createLogger(), clock = Date }) {
    const keys = readKeyFile(settings.envelopeKeyFile);
    const tls = {
        cert: readPem(settings.tlsCert, 'TLS certificate', 'CRICKET_TLS_CERT or --tls-cert'),
        key: readPem(settings.tlsKey, 'TLS key', 'CRICKET_TLS_KEY or --tls-key'),
        minVersion: 'TLSv1.2',
    };
    fs.mkdirSync(settings.storage, { recursive: true });
    const envelope = createEnvelope(keys.key, keys.iv);
    const graph = createGraphClient({
        graphUrl: settings.graphUrl,
        ca: settings.graphCa ? readPem(settings.graphCa, 'identity service CA', 'CRICKET_GRAPH_CA or --graph-ca') : undefined,
        socialAppId: settings.socialAppId,
        timeoutMs: game.graph.timeoutMs,
    });
    const store = openStore(settings.db);

    let port = settings.port;
    const address = () => ({ host: settings.publicHost, port });
    const hostPart = settings.publicHost.includes(':') ? `[${settings.publicHost}]` : settings.publicHost;
    const publicBase = () => `https://${hostPart}:${port}/`;

    const sessions = createSessions({ store, game, graph, log, clock, publicBase });
    const dispatcher = createDispatcher({ log });
    dispatcher.register(sessions.handlers);
    const lobby = createLobby({ store, game, log, clock, sessions });
    dispatcher.register(lobby.handlers);
    sessions.onSignIn.push((link) => lobby.afterSignIn(link));
    sessions.onSignOut.push((userId) => lobby.signedOut(userId));
    writeStockPictures(settings.storage);
    const sweeper = setInterval(() => lobby.sweep(), 1000);
    sweeper.unref();

    const httpsServer = https.createServer(tls, createHttpHandler({ game, settings, address, publicBase }));
    httpsServer.on('tlsClientError', () => {}); // a failed handshake concerns only that client
    const io = new Server(httpsServer, {
        path: '/socket.io/',
        transports: ['websocket'],
        serveClient: false,
        maxHttpBufferSize: game.limits.maxFrameBytes,
        pingInterval: game.link.pingInterval,
        pingTimeout: game.link.pingTimeout,
        connectTimeout: game.link.connectTimeout,
    });
    io.on('connection', (socket) => {
        const link = new Link(socket, { envelope, dispatcher, log, limits: game.limits, clock });
        link.onClose.push((closed) => sessions.signedOut(closed));
    });

    try {
        await new Promise((resolve, reject) => {
            httpsServer.once('error', reject);
            httpsServer.listen(settings.port, settings.host, () => {
                httpsServer.off('error', reject);
                resolve();
            });
        });
    } catch (err) {
        store.close();
        throw err;
    }
    port = httpsServer.address().port;

    return {
        port,
        store,
        sessions,
        lobby,
        dispatcher,
        close: () =>
            new Promise((resolve) => {
                clearInterval(sweeper);
                io.close(() => {
                    store.close();
                    resolve();
                });
            }),
    };
}

async function main() {
    const log = createLogger();
    let settings;
    try {
        settings = loadSettings(process.env, process.argv.slice(2));
        if (settings.help) {
            process.stdout.write(settings.help + '\n');
            return;
        }
        const server = await startServer({ settings, log });
        log.info('server.listening', { host: settings.host, port: server.port, devGraph: settings.devGraph || undefined });
        const stop = () => server.close().then(() => process.exit(0));
        process.once('SIGINT', stop);
        process.once('SIGTERM', stop);
    } catch (err) {
        if (err instanceof ConfigError || (err && err.code === 'EADDRINUSE')) {
            process.stderr.write(`cricket server: ${err.message}\n`);
            process.exit(2);
        }
        throw err;
    }
}

if (require.main === module) main();

module.exports = { startServer };
