'use strict';
// The game server as the benchmarks start it: on 127.0.0.1 with an ephemeral port, its database and
// storage in DIR, and the limits that would measure themselves instead of the server lifted (every bench
// client comes from 127.0.0.1): the per-socket rate limit and the new accounts per address.
// `values` patches further game values (e.g. the match's timings); `deployed` keeps the limits and logs.

const path = require('node:path');

const { startServer } = require('../src/main');
const { loadSettings } = require('../src/settings');
const { loadGame } = require('../src/game');
const { createLogger } = require('../src/log');

async function startBenchGameServer({ dir, cert, key, dbName, values = {}, deployed = false }) {
    const settings = loadSettings({
        CRICKET_HOST: '127.0.0.1',
        CRICKET_PORT: '0',
        CRICKET_TLS_CERT: cert,
        CRICKET_TLS_KEY: key,
        CRICKET_ENVELOPE_KEY_FILE: path.join(dir, 'envelope.key'),
        CRICKET_DB: path.join(dir, dbName),
        CRICKET_STORAGE: path.join(dir, 'storage'),
    });
    const lifted = deployed ? {} : { limits: { ratePerSecond: 1e9, rateBurst: 1e9 } };
    const game = loadGame({ ...lifted, session: { newAccountsPerAddress: 1e9 }, ...values });
    return startServer({ settings, game, log: deployed ? createLogger() : createLogger(() => {}) });
}

module.exports = { startBenchGameServer };
