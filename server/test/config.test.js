'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const { loadSettings, readKeyFile, ConfigError } = require('../src/settings');
const { loadGame } = require('../src/game');
const { loadValues, rules } = require('../src/values');
const { tempDir } = require('../test-support');

const KEY = 'k3yForTh3Env3lop3Test0nly0123456';
const IV = 'iv0123456789ABCD';

test('the key file gives the ASCII bytes of its two lines', () => {
    const dir = tempDir();
    for (const [why, text] of [
        ['plain lines', `${KEY}\n${IV}\n`],
        ['Windows line ends', `${KEY}\r\n${IV}\r\n`],
        ['no final line end', `${KEY}\n${IV}`],
    ]) {
        const file = path.join(dir, 'k');
        fs.writeFileSync(file, text);
        const { key, iv } = readKeyFile(file);
        assert.equal(key.toString('ascii'), KEY, why);
        assert.equal(iv.toString('ascii'), IV, why);
    }
    fs.rmSync(dir, { recursive: true });
});

test('a key file of another form is refused with a message that names the line and not the secret', () => {
    const dir = tempDir();
    const cases = [
        ['short key', `${KEY.slice(1)}\n${IV}\n`, /first line \(the key\) must be exactly 32 characters \(found 31\)/],
        ['long key', `${KEY}x\n${IV}\n`, /first line \(the key\) must be exactly 32 characters \(found 33\)/],
        ['short IV', `${KEY}\n${IV.slice(1)}\n`, /second line \(the IV\) must be exactly 16 characters \(found 15\)/],
        ['no IV', `${KEY}\n`, /second line \(the IV\) must be exactly 16 characters \(found 0\)/],
        ['key with a space', `${KEY.slice(0, 31)} \n${IV}\n`, /printable ASCII/],
        ['key with a non-ASCII letter', `${KEY.slice(0, 31)}é\n${IV}\n`, /printable ASCII/],
        ['a third line', `${KEY}\n${IV}\nmore\n`, /only two lines/],
        ['empty file', '', /first line/],
    ];
    for (const [why, text, message] of cases) {
        const file = path.join(dir, 'k');
        fs.writeFileSync(file, text);
        assert.throws(() => readKeyFile(file), (err) => {
            assert.ok(err instanceof ConfigError, why);
            assert.match(err.message, message, why);
            assert.equal(err.message.includes(KEY.slice(0, 20)), false, `${why}: no key in the message`);
            return true;
        });
    }
    assert.throws(() => readKeyFile(path.join(dir, 'missing')), /cannot be read: ENOENT/);
    fs.rmSync(dir, { recursive: true });
});

test('settings come from the environment, a flag overrides its twin, and bad values are named', () => {
    const env = { CRICKET_PORT: '8000', CRICKET_HOST: '127.0.0.1', CRICKET_DEV_GRAPH: 'off' };
    const fromEnv = loadSettings(env, []);
    assert.equal(fromEnv.port, 8000);
    assert.equal(fromEnv.devGraph, false);
    assert.equal(fromEnv.publicHost, '127.0.0.1', 'the public host defaults to the host');

    const flagged = loadSettings(env, ['--port', '9000', '--dev-graph', '--db=/tmp/x.db', '--public-host', 'localhost']);
    assert.equal(flagged.port, 9000);
    assert.equal(flagged.devGraph, true);
    assert.equal(flagged.db, '/tmp/x.db');
    assert.equal(flagged.publicHost, 'localhost');

    assert.throws(() => loadSettings({ CRICKET_PORT: '70000' }, []), /CRICKET_PORT must be a port number/);
    assert.throws(() => loadSettings({}, ['--port', 'x']), /--port must be a port number/);
    assert.throws(() => loadSettings({}, ['--colour']), /unknown option --colour/);
    assert.throws(() => loadSettings({}, ['--db']), /--db needs a value/);
    assert.throws(() => loadSettings({ CRICKET_GRAPH_URL: 'http://x/' }, []), /https:\/\/ address ending in "\/"/);
    assert.match(loadSettings({}, ['--help']).help, /CRICKET_ENVELOPE_KEY_FILE/);
});

test('game values overlay the defaults and refuse what the client could not use', () => {
    const game = loadGame({ config: { SIX_PROB: 25, ADD_FLAG: null }, newUser: { coins: 100 } });
    assert.equal(game.config.SIX_PROB, 25);
    assert.equal(game.config.ADD_FLAG, null);
    assert.equal(game.newUser.coins, 100);
    assert.equal(game.config.COINS_COLLECT_COUNT, loadGame({}).config.COINS_COLLECT_COUNT, 'the rest stays default');

    const refused = [
        [{ confg: {} }, /unknown key confg/],
        [{ config: { SIX_PROB: '25' } }, /config.SIX_PROB must be of kind number, not string/],
        [{ config: { SD_ARRAY: [[1, 2, 3, 4, 5, 6, 7]] } }, /SD_ARRAY must hold at least 5 rows of 7 integers/],
        [{ config: { BD_ARRAY: [[1, 2], [1, 2], [1, 2], [1, 2], [1, 2]] } }, /BD_ARRAY must hold at least 5 rows of 3 integers/],
        [{ config: { rdc: [] } }, /at least one kit/],
        [{ config: { rdc: [['#fff', 'x', '#fff', '#fff', '#fff']] } }, /rdc\[0\]\[1\] must be a pattern number/],
        [{ config: { COINS_COLLECT_TIMER: -1 } }, /COINS_COLLECT_TIMER must be a whole number/],
        [{ limits: { rateBurst: 0 } }, /limits.rateBurst must be a number above 0/],
        [[], /must be a JSON object/],
    ];
    for (const [patch, message] of refused) assert.throws(() => loadGame(patch), message);
});

test('a game configuration file that cannot be read or parsed is named in the error', () => {
    const dir = tempDir();
    const file = path.join(dir, 'game.json');
    fs.writeFileSync(file, '{ not json');
    assert.throws(() => loadGame(file), new RegExp(`${file} is not valid JSON`));
    fs.writeFileSync(file, JSON.stringify({ chooseServer: { AV: 1.5 } }));
    assert.equal(loadGame(file).chooseServer.AV, 1.5);
    assert.throws(() => loadGame(path.join(dir, 'absent.json')), /cannot be read/);
    fs.rmSync(dir, { recursive: true });
});

test('a domain adds a game value with one row, and rows that contradict themselves are refused', () => {
    const rows = [
        ['lobby.betMin', 100, rules.wholeAbove0],
        ['lobby.names', ['a'], rules.any],
    ];
    assert.deepEqual(loadValues(rows, {}), { lobby: { betMin: 100, names: ['a'] } });
    assert.equal(loadValues(rows, { lobby: { betMin: 5 } }).lobby.betMin, 5);
    assert.throws(() => loadValues(rows, { lobby: { betMin: 0 } }), /lobby.betMin must be a whole number above 0/);
    assert.throws(() => loadValues(rows, { lobby: { betmin: 5 } }), /unknown key lobby.betmin/);
    assert.throws(() => loadValues(rows, { lobby: 5 }), /lobby must be a JSON object/);
    const first = loadValues(rows, {});
    first.lobby.names.push('b');
    assert.deepEqual(loadValues(rows, {}).lobby.names, ['a'], 'a default is never shared between loads');

    assert.throws(() => loadValues([...rows, ['lobby.betMin', 1, rules.any]], {}), /defined twice/);
    assert.throws(() => loadValues([['lobby.betMin', -1, rules.whole]], {}), /default of game value lobby.betMin is refused/);
    assert.throws(() => loadValues([['betMin', 1, rules.whole]], {}), /must be named group.name/);
});
