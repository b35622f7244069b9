'use strict';
// The game server: one HTTPS port for "check", "chooseServer" (and the development identity service
// when enabled) with socket.io at /socket.io/ on the same port. `startServer` is what tests and the
// benchmark use; run as a program it reads its settings from the environment and flags.

const fs = require('node:fs');
const https = require('node:https');
const { Server } = require('socket.io');

const { ConfigError, loadSettings, readKeyFile } = require('./settings');
const { loadGame } = require('./game');
const { createEnvelope } = require('./envelope');
const { createDispatcher } = require('./dispatcher');
const { createHttpHandler } = require('./http');
const { openDatabase } = require('./db');
const { openLedger } = require('./ledger');
const { Link } = require('./link');
const { createLogger } = require('./log');
const { createGraphClient } = require('./session/graph');
const { createPresence } = require('./session/presence');
const { openSessionStore } = require('./session/store');
const sessionRows = require('./session');

// The domains beside the session, each registering the rows its index.js returns.
const DOMAINS = [require('./lobby'), require('./match'), require('./social')];

function readPem(file, what, flag) {
    if (!file) throw new ConfigError(`no ${what} is set (${flag})`);
    try {
        return fs.readFileSync(file);
    } catch (err) {
        throw new ConfigError(`${what} ${file} cannot be read: ${err.code || err.message}`);
    }
}

// options: { settings, game, log, clock }; resolves to a handle with port, close() and the parts
// tests look at (database, users, ledger, presence, dispatcher).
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
    const database = openDatabase(settings.db);
    const ledger = openLedger(database);
    const users = openSessionStore(database, ledger);
    const shutdownHooks = [];
    const presence = createPresence({ log });
    const signIns = { rejoinOf: [], signedIn: [] };
    const offlineHooks = [];

    let port = settings.port;
    const address = () => ({ host: settings.publicHost, port });
    const hostPart = settings.publicHost.includes(':') ? `[${settings.publicHost}]` : settings.publicHost;
    const publicBase = () => `https://${hostPart}:${port}/`;

    // What every domain's rows(deps) receives. onShutdown(fn) registers fn (which may return a
    // promise) to run when the server stops, after the last message was handled and before the
    // database closes. Outside a request: sendTo/sendMessageTo reach an account's live socket (false
    // when it has none), profile(userId) is its "user_data" without a token, onSignIn(fn(ctx,
    // userId)) runs after each sign-in's "user_data" and "config", rejoinOf(fn(userId)) sets that
    // "user_data"'s "rejoin" flag, and onOffline(fn(userId)) runs when an account's last socket closes.
    const deps = {
        game,
        log,
        clock,
        database,
        ledger,
        users,
        publicBase,
        onShutdown: (fn) => {
            if (typeof fn !== 'function') throw new TypeError('a shutdown hook is a function');
            shutdownHooks.push(fn);
        },
        sendTo: (userId, code, data) => presence.deliver(userId, (link) => link.send(code, data)),
        sendMessageTo: (userId, message) => presence.deliver(userId, (link) => link.sendMessage(message)),
        profile: (userId) => sessionRows.profileOf(game, users.userById(userId)),
        onSignIn: (fn) => signIns.signedIn.push(fn),
        rejoinOf: (fn) => signIns.rejoinOf.push(fn),
        onOffline: (fn) => offlineHooks.push(fn),
    };
    const dispatcher = createDispatcher({ log });
    dispatcher.register(sessionRows({ ...deps, presence, graph, signIns }));
    for (const rows of DOMAINS) dispatcher.register(rows(deps));

    const httpsServer = https.createServer(tls, createHttpHandler({ game, settings, address }));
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
        const link = new Link(socket, { envelope, dispatcher, log, limits: game.limits, clock, contextFor: presence.contextFor });
        link.onClose.push((closed) => {
            const userId = closed.userId;
            presence.release(closed);
            if (userId && !presence.isOnline(userId)) for (const fn of offlineHooks) fn(userId);
        });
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
        database.close();
        throw err;
    }
    port = httpsServer.address().port;

    async function runShutdownHooks() {
        for (const hook of shutdownHooks) {
            try {
                await hook();
            } catch (err) {
                log.error('server.shutdown_hook', { error: err && err.name, detail: err && err.message });
            }
        }
    }

    return {
        port,
        database,
        users,
        ledger,
        presence,
        dispatcher,
        close: () =>
            new Promise((resolve) => {
                io.close(() => resolve());
            })
                .then(runShutdownHooks)
                .then(() => database.close()),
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
