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
    const httpRoutes = [];

    let port = settings.port;
    const address = () => ({ host: settings.publicHost, port });
    const hostPart = settings.publicHost.includes(':') ? `[${settings.publicHost}]` : settings.publicHost;
    const publicBase = () => `https://${hostPart}:${port}/`;

    // What every domain's rows(deps) receives. onShutdown(fn) registers fn (which may return a
    // promise) to run when the server stops, after the last message was handled and before the
    // database closes. Outside a request (a timer, a match's turn): sendTo/sendMessageTo/sendChatTo
    // reach an account's live socket (false when it has none), isOnline(userId) says whether it has
    // one, profile(userId) is its "user_data" without a token, onSignIn(fn(ctx,
    // userId)) runs after each sign-in's "user_data" and "config", rejoinOf(fn(userId)) sets that
    // "user_data"'s "rejoin" flag, and onOffline(fn(userId)) runs when an account's last socket closes.
    const domains = {};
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
        sendChatTo: (userId, message) => presence.deliver(userId, (link) => link.sendChat(message)),
        isOnline: (userId) => presence.isOnline(userId),
        profile: (userId) => sessionRows.profileOf(game, users.userById(userId)),
        onSignIn: (fn) => signIns.signedIn.push(fn),
        rejoinOf: (fn) => signIns.rejoinOf.push(fn),
        onOffline: (fn) => offlineHooks.push(fn),
        // The lobby's name for the same moment: an account's last socket went away.
        onSignOut: (fn) => offlineHooks.push(fn),
        // What a domain publishes for other domains and tests, under its name.
        domains,
        // HTTP paths of a domain (the photo upload, stored pictures) and the files it keeps.
        onHttp: (fn) => httpRoutes.push(fn),
        storage: settings.storage,
        // The account a session token belongs to while it is live, else null.
        tokenOwner: (tok) => sessionRows.tokenOwner(users, clock, tok),
    };
    const dispatcher = createDispatcher({ log });
    dispatcher.register(sessionRows({ ...deps, presence, graph, signIns }));
    for (const rows of DOMAINS) dispatcher.register(rows(deps));

    const httpsServer = https.createServer(tls, createHttpHandler({ game, settings, address, routes: httpRoutes, publicBase }));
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
    // Every open link, so the server can drain them when it stops.
    const links = new Set();
    let stopping = false;
    io.use((socket, next) => (stopping ? next(new Error('server stopping')) : next()));
    io.on('connection', (socket) => {
        const link = new Link(socket, { envelope, dispatcher, log, limits: game.limits, clock, contextFor: presence.contextFor });
        links.add(link);
        link.onClose.push((closed) => {
            const userId = closed.userId;
            links.delete(closed);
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
        await database.close();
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

    // Stops in order: no new connections and no new messages; the messages in hand (a request that
    // runs, those queued behind it) are finished, for at most link.drainSeconds; the shutdown hooks
    // run; the sockets close; the database closes. Calling it again gives the same promise.
    async function shutdown() {
        log.info('server.stopping', { links: links.size });
        stopping = true;
        httpsServer.close();
        for (const link of links) link.stopTaking();
        let timer;
        const drained = await Promise.race([
            Promise.all([...links].map((link) => link.whenIdle())).then(() => true),
            new Promise((resolve) => (timer = setTimeout(resolve, game.link.drainSeconds * 1000, false))),
        ]);
        clearTimeout(timer);
        if (!drained) log.warn('server.drain_timeout', { busy: [...links].filter((link) => link.busy).length });
        await runShutdownHooks();
        await new Promise((resolve) => io.close(() => resolve()));
        await database.close();
        log.info('server.stopped', {});
    }
    let closing = null;

    return {
        port,
        database,
        users,
        ledger,
        presence,
        dispatcher,
        links,
        deps,
        domains,
        onShutdown: deps.onShutdown,
        close: () => closing || (closing = shutdown()),
    };
}

// SIGTERM or SIGINT stops the server as close() does, then the process ends (0, or 1 when stopping
// failed); a second signal ends it at once.
function stopOnSignals(server, log) {
    let stopping = false;
    const stop = (signal) => {
        if (stopping) {
            log.warn('server.killed', { signal });
            process.exit(1);
        }
        stopping = true;
        log.info('server.signal', { signal });
        server.close().then(
            () => process.exit(0),
            (err) => {
                log.error('server.stop_failed', { error: err && err.name, detail: err && err.message });
                process.exit(1);
            },
        );
    };
    process.on('SIGINT', stop);
    process.on('SIGTERM', stop);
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
        stopOnSignals(server, log);
    } catch (err) {
        if (err instanceof ConfigError || (err && err.code === 'EADDRINUSE')) {
            process.stderr.write(`cricket server: ${err.message}\n`);
            process.exit(2);
        }
        throw err;
    }
}

if (require.main === module) main();

module.exports = { startServer, stopOnSignals };
