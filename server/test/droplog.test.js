'use strict';
// Dropped input is logged once per cause per socket per interval, then counted: a flood of bad
// messages cannot fill the disk, and the count still says how much was dropped.
const test = require('node:test');
const assert = require('node:assert/strict');

const { createDropLog, createMemoryLogger } = require('../src/log');
const { startTestServer, frozenClock, waitFor } = require('../test-support');

function dropLog() {
    const log = createMemoryLogger();
    const clock = frozenClock();
    return { log, clock, drops: createDropLog({ log, clock, intervalMs: 60000, sid: 's1' }) };
}

test('the first drop of a cause is logged, the rest of its interval only counted', () => {
    const { log, clock, drops } = dropLog();
    for (let i = 0; i < 1000; i++) drops.drop('not Base64');
    drops.drop('bad padding', { code: 'X' });
    assert.equal(log.lines.length, 2);
    assert.match(log.lines[0], /request\.drop reason="not Base64" sid=s1$/);
    assert.match(log.lines[1], /request\.drop reason="bad padding" sid=s1 code=X$/);

    clock.advance(60000);
    drops.drop('not Base64');
    assert.equal(log.lines.length, 4);
    assert.match(log.lines[2], /request\.drop\.repeated reason="not Base64" sid=s1 count=999$/);
    assert.match(log.lines[3], /request\.drop reason="not Base64"/);

    drops.drop('not Base64');
    drops.flush();
    assert.match(log.lines.at(-1), /request\.drop\.repeated reason="not Base64" sid=s1 count=1$/);
    assert.equal(log.lines.filter((l) => l.includes('bad padding')).length, 1, 'a cause without repeats has no count line');
    drops.flush();
    assert.equal(log.lines.length, 5, 'a flush without new drops writes nothing');
});

test('past a few causes the rest are counted together', () => {
    const { log, drops } = dropLog();
    for (let i = 0; i < 1000; i++) drops.drop(`data of C${i} is not an object`);
    assert.ok(log.lines.length <= 17, `${log.lines.length} lines`);
    drops.flush();
    assert.match(log.lines.at(-1), /reason="other causes" sid=s1 count=\d+$/);
});

test('a flood of bad requests on one socket writes a bounded number of lines', async (t) => {
    const ts = await startTestServer({ game: { limits: { rateBurst: 1000 } } });
    t.after(() => ts.close());
    const client = await ts.connect();
    const before = ts.log.lines.length;
    for (let i = 0; i < 300; i++) client.socket.emit('req', { data: '!!!!' });
    for (let i = 0; i < 300; i++) client.send('NOPE', {});
    for (let i = 0; i < 300; i++) client.socket.emit('hello', {});
    for (let i = 0; i < 300; i++) client.send('RLR', { UserId: 'abc', tok: 'not-a-token' });
    for (let i = 0; i < 300; i++) await client.expect('AnotherLogin').then(() => client.expect('CO'));
    assert.equal(ts.log.lines.length - before, 4, 'one line per cause');
    assert.match(ts.log.lines.at(-1), /session\.refused reason="unknown token" sid=\S+ code=RLR$/);
    client.close();
    await waitFor(() => ts.log.lines.length - before === 8);
    const counts = ts.log.lines.slice(before + 4).map((line) => line.match(/(\S+) reason=.*count=(\d+)/).slice(1).join(' '));
    assert.deepEqual(counts, ['request.drop.repeated 299', 'request.drop.repeated 299', 'request.drop.repeated 299', 'session.refused.repeated 299']);
});
