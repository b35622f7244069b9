'use strict';
// A game server as its own process for tests that stop it with a signal: the settings come from the
// environment as for src/main.js; a shutdown hook writes a row (as a domain keeping its state would),
// and the port is printed as {"port": N} on one line once it listens.

const { loadSettings } = require('../src/settings');
const { startServer, stopOnSignals } = require('../src/main');
const { createLogger } = require('../src/log');

async function run() {
    const log = createLogger();
    const server = await startServer({ settings: loadSettings(process.env, []), log });
    server.database.db.exec('CREATE TABLE IF NOT EXISTS shutdown_marks (at INTEGER NOT NULL, users INTEGER NOT NULL)');
    server.onShutdown(async () => {
        await new Promise((resolve) => setImmediate(resolve));
        const { n } = server.database.db.prepare('SELECT COUNT(*) AS n FROM users').get();
        server.database.db.prepare('INSERT INTO shutdown_marks (at, users) VALUES (?, ?)').run(Date.now(), n);
    });
    stopOnSignals(server, log);
    process.stdout.write(JSON.stringify({ port: server.port }) + '\n');
}

run();
