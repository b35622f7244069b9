'use strict';
// Start-up settings from environment variables, each with a --flag twin (the flag wins), the envelope
// key file, and the game values: defaults below, overridden by the optional JSON file. Every problem
// is a ConfigError whose message says which setting is wrong and how; no secret is ever in one.

const fs = require('node:fs');
const path = require('node:path');
const { lobbyDefaults } = require('./lobby/values');

class ConfigError extends Error {
    constructor(message) {
        super(message);
        this.name = 'ConfigError';
    }
}

const LOCAL = path.join(__dirname, '..', '..', '.local');

// name, environment variable, flag, default, kind
const SETTINGS = [
    ['host', 'CRICKET_HOST', '--host', '127.0.0.1', 'text'],
    ['port', 'CRICKET_PORT', '--port', 7443, 'port'],
    ['publicHost', 'CRICKET_PUBLIC_HOST', '--public-host', '', 'text'],
    ['tlsCert', 'CRICKET_TLS_CERT', '--tls-cert', path.join(LOCAL, 'server.pem'), 'path'],
    ['tlsKey', 'CRICKET_TLS_KEY', '--tls-key', path.join(LOCAL, 'server.key'), 'path'],
    ['envelopeKeyFile', 'CRICKET_ENVELOPE_KEY_FILE', '--envelope-key-file', path.join(LOCAL, 'envelope.key'), 'path'],
    ['db', 'CRICKET_DB', '--db', path.join(LOCAL, 'server', 'cricket.db'), 'path'],
    ['storage', 'CRICKET_STORAGE', '--storage', path.join(LOCAL, 'server', 'storage'), 'path'],
    ['configFile', 'CRICKET_CONFIG', '--config', '', 'path'],
    ['graphUrl', 'CRICKET_GRAPH_URL', '--graph-url', '', 'url'],
    ['graphCa', 'CRICKET_GRAPH_CA', '--graph-ca', '', 'path'],
    ['socialAppId', 'CRICKET_SOCIAL_APP_ID', '--social-app-id', '', 'text'],
    ['devGraph', 'CRICKET_DEV_GRAPH', '--dev-graph', false, 'switch'],
];

function usage() {
    const rows = SETTINGS.map(([, env, flag, def]) => `  ${flag.padEnd(22)} ${env.padEnd(28)} default: ${def === '' ? '(none)' : def}`);
    return ['Usage: node src/main.js [--flag value]...', 'Each flag has an environment twin; the flag wins.', ...rows].join('\n');
}

function convert(kind, raw, source) {
    switch (kind) {
        case 'port': {
            if (!/^\d{1,5}$/.test(raw) || Number(raw) > 65535) throw new ConfigError(`${source} must be a port number 0-65535`);
            return Number(raw);
        }
        case 'switch': {
            if (/^(1|true|yes|on)$/i.test(raw)) return true;
            if (/^(0|false|no|off|)$/i.test(raw)) return false;
            throw new ConfigError(`${source} must be true or false`);
        }
        case 'path':
            return raw === '' ? '' : path.resolve(raw);
        case 'url':
            if (raw !== '' && !/^https:\/\/[^\s]+\/$/.test(raw)) throw new ConfigError(`${source} must be an https:// address ending in "/"`);
            return raw;
        default:
            return raw;
    }
}

// Reads the settings from an environment object and an argument list (without "node main.js").
function loadSettings(env = process.env, argv = []) {
    const settings = {};
    for (const [name, envName, , def, kind] of SETTINGS) {
        settings[name] = env[envName] !== undefined ? convert(kind, env[envName], envName) : def;
    }
    for (let i = 0; i < argv.length; i++) {
        const arg = argv[i];
        if (arg === '--help' || arg === '-h') return { help: usage() };
        const eq = arg.indexOf('=');
        const flag = eq >= 0 ? arg.slice(0, eq) : arg;
        const row = SETTINGS.find((s) => s[2] === flag);
        if (!row) throw new ConfigError(`unknown option ${flag}\n${usage()}`);
        let raw;
        if (eq >= 0) raw = arg.slice(eq + 1);
        else if (row[4] === 'switch' && (i + 1 >= argv.length || argv[i + 1].startsWith('--'))) raw = 'true';
        else if (i + 1 < argv.length) raw = argv[++i];
        else throw new ConfigError(`${flag} needs a value`);
        settings[row[0]] = convert(row[4], raw, flag);
    }
    if (settings.publicHost === '') settings.publicHost = settings.host;
    return settings;
}

// The envelope key file: the 32-character key on the first line, the 16-character IV on the second.
function readKeyFile(file) {
    if (!file) throw new ConfigError('no envelope key file is set (CRICKET_ENVELOPE_KEY_FILE or --envelope-key-file)');
    let text;
    try {
        text = fs.readFileSync(file, 'latin1');
    } catch (err) {
        throw new ConfigError(`envelope key file ${file} cannot be read: ${err.code || err.message}`);
    }
    const lines = text.split(/\r?\n/);
    const check = (line, want, what) => {
        const value = line === undefined ? '' : line;
        if (!/^[\x21-\x7e]*$/.test(value)) {
            throw new ConfigError(`envelope key file ${file}: the ${what} must be printable ASCII characters`);
        }
        if (value.length !== want) {
            throw new ConfigError(
                `envelope key file ${file}: the ${what} must be exactly ${want} characters (found ${value.length})`,
            );
        }
        return Buffer.from(value, 'ascii');
    };
    const key = check(lines[0], 32, 'first line (the key)');
    const iv = check(lines[1], 16, 'second line (the IV)');
    if (lines.slice(2).some((line) => line.trim() !== '')) {
        throw new ConfigError(`envelope key file ${file}: only two lines are expected, the key and the IV`);
    }
    return { key, iv };
}

// Game values. The two wire-facing groups use the names the client reads ("chooseServer" for the
// server-choice reply, "config" for the "config" message) so an operator sees exactly what is sent.
function defaultGame() {
    return {
        chooseServer: {
            AV: 1.0,
            AFDNV: false,
            RATEME_ANDROID: 'https://play.google.com/store/apps/details?id=com.example.cricket',
            IV: 1.0,
            IFDNV: false,
            RATEME_IOS: 'https://apps.apple.com/app/id0000000000',
            m_mode: false,
            RemoveAfter: 0,
        },
        config: {
            rdc: [
                ['#C62828', '0', '#FFFFFF', '#212121', '#E0AC69'],
                ['#1565C0', '0', '#FFEB3B', '#0D47A1', '#C68642'],
                ['#2E7D32', '0', '#FFFFFF', '#1B5E20', '#8D5524'],
                ['#F9A825', '0', '#1A237E', '#F57F17', '#E0AC69'],
                ['#6A1B9A', '0', '#FFFFFF', '#4A148C', '#C68642'],
            ],
            // Empty means this server's own storage address, https://<public host>:<port>/storage/.
            S3_URL: '',
            COINS_COLLECT_TIMER: 3600,
            COINS_COLLECT_COUNT: 6,
            SHARE_COINS_BONUS: 100,
            TIME_INTERVAL_COINS: 50,
            SIX_PROB: 10,
            FBLIKE: 'https://www.facebook.com/',
            FBShareBanner: 'https://www.facebook.com/',
            // Empty means this server's own address followed by "more-games".
            MOREAPP_IOS: '',
            MOREAPP_ANDROID: '',
            // Robot batting per skill level: Early, EGood, Perfect, LGood, Late, Loft, Stroke (percent chances).
            SD_ARRAY: [
                [30, 20, 5, 15, 50, 15, 10],
                [25, 30, 10, 20, 40, 20, 15],
                [20, 35, 15, 25, 30, 25, 20],
                [15, 40, 20, 30, 20, 30, 25],
                [10, 45, 30, 35, 10, 35, 30],
            ],
            // Robot bowling per skill level: no-ball, wide, yorker (percent chances).
            BD_ARRAY: [
                [20, 20, 5],
                [15, 15, 10],
                [10, 10, 15],
                [5, 5, 20],
                [2, 2, 25],
            ],
            // null leaves the ad pair out of the message, and the client keeps its own values.
            ADD_FLAG: false,
            ADD_POSSIBILITY: 2,
        },
        newUser: {
            coins: 5000,
            picture: 'images/user_avatar/1.png',
            kit: ['#1565C0', '0', '#FFFFFF', '#0D47A1', '#E0AC69'],
            guestNamePrefix: 'Guest',
            // "{id}" is replaced by the user's id.
            referralUrl: 'https://play.google.com/store/apps/details?id=com.example.cricket&referrer={id}',
        },
        session: { tokenDays: 30 },
        limits: {
            // Largest socket.io frame; bigger ones close the connection in the transport.
            maxFrameBytes: 65536,
            // Largest request plaintext; bigger envelopes are dropped.
            maxRequestBytes: 16384,
            ratePerSecond: 20,
            rateBurst: 60,
        },
        link: { pingInterval: 25000, pingTimeout: 20000, connectTimeout: 20000 },
        graph: { timeoutMs: 5000 },
        lobby: lobbyDefaults(),
    };
}

function kindOf(value) {
    if (value === null) return 'null';
    if (Array.isArray(value)) return 'array';
    return typeof value;
}

// Overlays `patch` on `base`, refusing keys the defaults do not know and values of another kind.
function overlay(base, patch, where) {
    if (kindOf(patch) !== 'object') throw new ConfigError(`${where || 'the game configuration'} must be a JSON object`);
    const out = { ...base };
    for (const [key, value] of Object.entries(patch)) {
        const at = where ? `${where}.${key}` : key;
        if (!Object.hasOwn(base, key)) throw new ConfigError(`game configuration: unknown key ${at}`);
        const want = kindOf(base[key]);
        const got = kindOf(value);
        if (want === 'object') out[key] = overlay(base[key], value, at);
        else if (got === want || (at === 'config.ADD_FLAG' && got === 'null')) out[key] = value;
        else throw new ConfigError(`game configuration: ${at} must be of kind ${want}, not ${got}`);
    }
    return out;
}

function table(rows, at, width, minRows) {
    const ok =
        rows.length >= minRows &&
        rows.every((row) => Array.isArray(row) && row.length === width && row.every((x) => Number.isSafeInteger(x)));
    if (!ok) throw new ConfigError(`game configuration: ${at} must hold at least ${minRows} rows of ${width} integers`);
}

function kit(entries, at) {
    if (!Array.isArray(entries) || entries.length < 5 || !entries.every((x) => typeof x === 'string')) {
        throw new ConfigError(`game configuration: ${at} must be a kit of at least 5 texts`);
    }
    if (!/^\d+$/.test(entries[1])) throw new ConfigError(`game configuration: ${at}[1] must be a pattern number`);
}

function checkGame(game) {
    const c = game.config;
    if (c.rdc.length < 1) throw new ConfigError('game configuration: config.rdc must hold at least one kit');
    c.rdc.forEach((entry, i) => kit(entry, `config.rdc[${i}]`));
    kit(game.newUser.kit, 'newUser.kit');
    table(c.SD_ARRAY, 'config.SD_ARRAY', 7, 5);
    table(c.BD_ARRAY, 'config.BD_ARRAY', 3, 5);
    const integers = [
        'COINS_COLLECT_TIMER',
        'COINS_COLLECT_COUNT',
        'SHARE_COINS_BONUS',
        'TIME_INTERVAL_COINS',
        'SIX_PROB',
        'ADD_POSSIBILITY',
    ];
    for (const key of integers) {
        if (!Number.isSafeInteger(c[key]) || c[key] < 0) throw new ConfigError(`game configuration: config.${key} must be a whole number ≥ 0`);
    }
    const positive = [
        ['newUser.coins', game.newUser.coins],
        ['session.tokenDays', game.session.tokenDays],
        ['limits.maxFrameBytes', game.limits.maxFrameBytes],
        ['limits.maxRequestBytes', game.limits.maxRequestBytes],
        ['limits.ratePerSecond', game.limits.ratePerSecond],
        ['limits.rateBurst', game.limits.rateBurst],
        ['link.pingInterval', game.link.pingInterval],
        ['link.pingTimeout', game.link.pingTimeout],
        ['link.connectTimeout', game.link.connectTimeout],
        ['graph.timeoutMs', game.graph.timeoutMs],
    ];
    for (const [at, value] of positive) {
        if (!(Number.isFinite(value) && value > 0)) throw new ConfigError(`game configuration: ${at} must be a number above 0`);
    }
    if (!Number.isSafeInteger(game.chooseServer.RemoveAfter) || game.chooseServer.RemoveAfter < 0) {
        throw new ConfigError('game configuration: chooseServer.RemoveAfter must be a whole number of seconds ≥ 0');
    }
    const l = game.lobby;
    for (const [at, value] of [
        ['lobby.rewards.video', l.rewards.video],
        ['lobby.rewards.like', l.rewards.like],
        ['lobby.rewards.share', l.rewards.share],
        ['lobby.videosPerDay', l.videosPerDay],
        ['lobby.sharesPerDay', l.sharesPerDay],
    ]) {
        if (!Number.isSafeInteger(value) || value < 0) throw new ConfigError(`game configuration: ${at} must be a whole number ≥ 0`);
    }
    if (!(Number.isFinite(l.playRequestSeconds) && l.playRequestSeconds > 0)) {
        throw new ConfigError('game configuration: lobby.playRequestSeconds must be a number above 0');
    }
    const textOk = (v) => typeof v === 'string' && v.length > 0 && v.length <= 512;
    if (!l.moreGames.every((g) => kindOf(g) === 'object' && textOk(g.n) && textOk(g.i) && textOk(g.pn))) {
        throw new ConfigError('game configuration: lobby.moreGames entries need the texts "n", "i" and "pn"');
    }
    return game;
}

// The game values: defaults, overlaid by `patch` (an object) or by the JSON file named in settings.
function loadGame(source) {
    let patch = {};
    if (typeof source === 'string' && source !== '') {
        let text;
        try {
            text = fs.readFileSync(source, 'utf8');
        } catch (err) {
            throw new ConfigError(`game configuration ${source} cannot be read: ${err.code || err.message}`);
        }
        try {
            patch = JSON.parse(text);
        } catch (err) {
            throw new ConfigError(`game configuration ${source} is not valid JSON: ${err.message}`);
        }
    } else if (source && typeof source === 'object') {
        patch = source;
    }
    return checkGame(overlay(defaultGame(), patch, ''));
}

module.exports = { ConfigError, loadSettings, readKeyFile, loadGame, defaultGame, usage };
