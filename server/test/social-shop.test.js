'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');

const { startTestServer, httpsGet } = require('../test-support');
const { defaultGame } = require('../src/game');
const { signedIn, until, reply, pending, postForm, pngOf } = require('../test-support/social');

const START = 5000;
const SOCIAL = defaultGame().social;
const movesOf = (ts, id) => ts.server.ledger.coinMoves(id).filter((m) => m.reason !== 'welcome');

test('kit: the catalogue, purchases at the server price on the ledger, only owned items worn', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());
    const a = await signedIn(ts, 'kit');
    a.client.send('AVD', {});
    const avd = await reply(a.client, 'AVDR');
    assert.equal(avd.list.length, 5);
    assert.equal(avd.pdc.length, 5);
    assert.deepEqual(avd.pdcid, ['d1', '', 'c1', 'a1', 's1']);
    const dress = SOCIAL.catalogue[0][3];

    // Wearing an item not owned is refused and the stored kit is sent again.
    const kit = [dress.code, '0', '#FFFFFF', '#0D47A1', '#E0AC69'];
    a.client.send('PCSAVE', { info: kit });
    assert.deepEqual((await reply(a.client, 'AVDR')).pdc, avd.pdc);

    a.client.send('PCBUY', { info: [dress.id] });
    assert.deepEqual((await until(a.client, 'PCBUYR')).message, { en: 'PCBUYR', update: 'true', info: [dress.id] });
    assert.deepEqual(await reply(a.client, 'updateCoins'), { coins: START - dress.price });
    assert.deepEqual(movesOf(ts, a.id).map((m) => m.delta), [-dress.price]);
    // Owned already, unknown, or not a list: nothing is charged.
    for (const info of [[dress.id], ['nope'], 'd4']) {
        a.client.send('PCBUY', { info });
        const got = await pending(a.client);
        assert.ok(got.length === 0 || (got.length === 1 && got[0] === 'PCBUYR'));
    }
    assert.equal(ts.server.ledger.balance(a.id), START - dress.price);

    a.client.send('PCSAVE', { info: kit });
    await reply(a.client, 'PCSAVER');
    a.client.send('HOME', {});
    assert.deepEqual((await reply(a.client, 'user_data')).pdc, kit);

    // Short of coins: "NEC", and the balance stays.
    ts.server.ledger.moveCoins(a.id, -ts.server.ledger.balance(a.id) + 100, 'test');
    a.client.send('PCBUY', { info: ['p2'] });
    await until(a.client, 'NEC');
    assert.equal(ts.server.ledger.balance(a.id), 100);
});

test('quests: local play counts, a claim pays once on the ledger and the list comes again', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());
    const a = await signedIn(ts, 'quest');
    const six = { gt: 4, six: 1, four: 0, run: 6, wkt: 0, htk: 0 };
    a.client.send('CLAIM', { id: 'd-six' });
    const early = await reply(a.client, 'QUESTSR');
    assert.equal(early.type, 'daily');
    // Not complete: the row's claim button stays tinted.
    assert.equal(early.array.find((q) => q._id === 'd-six').claim, 'false');
    for (let i = 0; i < 3; i++) a.client.send('OT', six);
    // Counts out of range are refused.
    a.client.send('OT', { ...six, six: 7 });
    const counters = (await a.client.ping()).filter((e) => e.en === 'CNC').map((e) => e.data.dqc);
    // The refused claim's counters, then one after each count.
    assert.deepEqual(counters, ['0', '0', '0', '1']);
    a.client.send('QUESTS', { type: 'daily' });
    const row = (await reply(a.client, 'QUESTSR')).array.find((q) => q._id === 'd-six');
    // Complete and not claimed: the claim button is offered.
    assert.deepEqual([row.user_count, row.count, row.claim, row.disable], [3, 3, 'true', 'false']);
    for (let i = 0; i < 2; i++) {
        a.client.send('CLAIM', { id: 'd-six' });
        const claimed = (await reply(a.client, 'QUESTSR')).array.find((q) => q._id === 'd-six');
        assert.deepEqual([claimed.disable, claimed.claim, claimed.status], ['true', 'false', 'Claimed']);
    }
    assert.deepEqual(movesOf(ts, a.id).map((m) => m.delta), [100]);
    a.client.send('QUESTS', { type: 'lifetime' });
    assert.equal((await reply(a.client, 'QUESTSR')).array.find((q) => q._id === 'l-six').user_count, 3);
});

test('leaderboards rank three players by runs, wickets and coins with the own position', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());
    const players = [await signedIn(ts, 'x'), await signedIn(ts, 'y'), await signedIn(ts, 'z')];
    const [x, y, z] = players;
    const put = ts.server.database.db.prepare('INSERT INTO social_stats (user_id, runs, wickets) VALUES (?, ?, ?)');
    put.run(x.id, 10, 5);
    put.run(y.id, 30, 1);
    put.run(z.id, 20, 3);
    ts.server.ledger.moveCoins(z.id, 1000, 'test');
    ts.server.ledger.moveCoins(x.id, -1000, 'test');
    const cases = [
        ['run', [y, z, x], ['30', '20', '10']],
        ['wic', [x, z, y], ['5', '3', '1']],
        ['coin', [z, y, x], [String(START + 1000), String(START), String(START - 1000)]],
    ];
    for (const [type, order, shown] of cases) {
        x.client.send('GLOBAL', { type });
        const board = (await until(x.client, 'LBG')).message;
        assert.equal(board.type, type);
        assert.deepEqual(board.data.map((r) => r._id), order.map((p) => p.id), type);
        assert.deepEqual(board.data.map((r) => r.result[type]), shown);
        assert.deepEqual(board.UserData, { position: String(order.indexOf(x) + 1) });
        assert.equal(board.data.find((r) => r._id === x.id).Message, 'false');
    }
    // Friends: x and his buddy z only.
    x.client.send('BR', { rUserId: z.id });
    z.client.send('BA', { rUserId: x.id });
    await reply(z.client, 'BAR');
    x.client.send('FRIENDS', { type: 'run' });
    const friends = (await until(x.client, 'LBF')).message;
    assert.deepEqual(friends.data.map((r) => r._id), [z.id, x.id]);
    assert.deepEqual(friends.UserData, { position: '2' });
});

test('profile: stock avatars, name rules, and the photo upload', async (t) => {
    const ts = await startTestServer();
    t.after(() => ts.close());
    const a = await signedIn(ts, 'pic');
    a.client.send('AVATAR', {});
    const avatars = await reply(a.client, 'AVATARR');
    assert.equal(avatars.length, SOCIAL.avatars.length);

    const refused = [
        { un: 'abc', pp: '' },
        { un: 'abcdefghijk', pp: '' },
        { un: 'Bad"Name', pp: '' },
        { un: 'Goodname', pp: 'https://elsewhere.example/x.png' },
    ];
    for (const update of refused) {
        a.client.send('UPDATEAPROFILE', update);
        assert.deepEqual(await pending(a.client), [], JSON.stringify(update));
    }
    a.client.send('UPDATEAPROFILE', { un: 'Goodname', pp: avatars[2].AvatarImage });
    await reply(a.client, 'UPDATEAPROFILER');
    a.client.send('INFO', { userId: a.id });
    const info = await reply(a.client, 'INFOR');
    assert.deepEqual([info.un, info.pp, info.AF, info.RE], ['Goodname', avatars[2].AvatarImage, 'false', 'false']);

    const photo = pngOf(64, 64);
    const cases = [
        ['bad token', [{ name: 'tok', value: 'forged' }, { name: 'photos', filename: 'p.png', data: photo }], 403],
        ['oversize', [{ name: 'tok', value: a.tok }, { name: 'photos', filename: 'p.png', data: pngOf(64, 64, SOCIAL.uploadMaxBytes) }], 413],
        ['not a picture', [{ name: 'tok', value: a.tok }, { name: 'photos', filename: 'p.png', data: Buffer.from('GIF89a not a png at all........') }], 415],
        ['too wide', [{ name: 'tok', value: a.tok }, { name: 'photos', filename: 'p.png', data: pngOf(SOCIAL.uploadMaxSide + 1, 10) }], 415],
        ['a path in the file name', [{ name: 'tok', value: a.tok }, { name: 'photos', filename: '../../etc/p.png', data: photo }], 400],
    ];
    for (const [what, parts, status] of cases) {
        const answer = await postForm(ts, parts);
        assert.equal(answer.status, status, what);
        assert.deepEqual(answer.body, { isUploaded: 'false' }, what);
    }
    a.client.send('INFO', { userId: a.id });
    assert.equal((await reply(a.client, 'INFOR')).pp, avatars[2].AvatarImage);

    const ok = await postForm(ts, [{ name: 'id', value: 'someone-else' }, { name: 'tok', value: a.tok }, { name: 'photos', filename: 'p.png', data: photo }]);
    assert.equal(ok.status, 200);
    assert.equal(ok.body.isUploaded, 'true');
    assert.match(ok.body.image, /^uploads\/[0-9a-f]{32}\.png$/);
    const served = await httpsGet(`${ts.url}/storage/${ok.body.image}`, ts.ca);
    assert.equal(served.status, 200);
    assert.equal(served.headers['content-type'], 'image/png');
    assert.equal((await httpsGet(`${ts.url}/storage/..%2Fcricket.db`, ts.ca)).status, 404);
    // An empty picture keeps the uploaded one.
    a.client.send('UPDATEAPROFILE', { un: 'Goodname', pp: '' });
    await reply(a.client, 'UPDATEAPROFILER');
    a.client.send('INFO', { userId: a.id });
    assert.equal((await reply(a.client, 'INFOR')).pp, ok.body.image);
});
