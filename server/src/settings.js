'use strict';
// Start-up settings: environment variables, each with a --flag twin (the flag wins), and the envelope
// key file. The game values (what the JSON file of CRICKET_CONFIG tunes) are in values.js and game.js.
// Every problem is a ConfigError whose message says which setting is wrong and how; no secret is in one.

const fs = require('node:fs');
const path = require('node:path');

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

module.exports = { ConfigError, loadSettings, readKeyFile, usage };
