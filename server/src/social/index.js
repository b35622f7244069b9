'use strict';
// The social's request handlers: rows { CODE: { fields, auth, channel, handle(ctx, fields) } } for the
// dispatcher (see ../dispatcher.js): the friend graph (./friends.js), conversations (./messages.js),
// the kit (./kit.js), profiles (./profile.js), quests (./quests.js), turn-based challenges
// (./challenges.js), leaderboards (./boards.js), and the photo upload over HTTP (./upload.js).
// Profile statistics and quest progress follow every settled live table and finished challenge.

const { liveFor } = require('../match/live');
const { openSocialStore } = require('./store');
const { friendRows } = require('./friends');
const { messageRows } = require('./messages');
const { kitRows } = require('./kit');
const { profileRows, statRow } = require('./profile');
const { createQuests } = require('./quests');
const { createChallenges } = require('./challenges');
const { boardRows } = require('./boards');
const { createUpload } = require('./upload');

const instances = new WeakMap();

function createSocial(deps) {
    const { game, log, clock, users } = deps;
    const store = openSocialStore(deps.database, deps.ledger);
    const { match } = liveFor(deps);
    const quests = createQuests({ store, users, game, log, clock, sendTo: deps.sendTo });

    // One finished match or challenge: statistics, and quest progress of the same counts.
    function record(players) {
        const rows = players.map((p) => statRow(p.id, p));
        store.addStats(rows);
        for (const r of rows) {
            quests.advance(r.id, { run: r.runs, wkt: r.wickets, six: r.sixes, four: r.fours, win: r.won, play: 1 });
            quests.pushCounters(r.id);
        }
    }

    // A live table's result: each human's runs (his innings), wickets (the other's), boundaries.
    match.onSettled((s) => {
        if (!s.result || s.result.reason === 'void') return;
        const players = [];
        for (const p of s.players) {
            if (p.robot) continue;
            const bat = s.innings.find((inn) => inn.batting === p.id);
            const bowl = s.innings.find((inn) => inn.bowling === p.id);
            players.push({
                id: p.id,
                runs: bat ? bat.score : 0,
                sixes: bat ? bat.sixes : 0,
                fours: bat ? bat.fours : 0,
                outs: bat ? bat.wicket : 0,
                wickets: bowl ? bowl.wicket : 0,
                balls: bowl ? bowl.over * 6 + bowl.overball : 0,
                given: bowl ? bowl.score : 0,
                won: s.result.winner === p.id,
            });
        }
        record(players);
    });

    const challenges = createChallenges({
        store, users, game, log, clock, timers: match.timers, random: deps.random, sendTo: deps.sendTo, quests, stats: record,
    });
    match.setElsewhere((code, ctx, fields, data) => challenges.elsewhere(code, ctx, fields, data));
    deps.onOffline((userId) => challenges.dropped(userId));
    // The client's badges start at zero: a sign-in tells only counts that are not.
    deps.onSignIn((ctx, userId) => {
        const counts = quests.counters(userId);
        if (Object.values(counts).some((n) => n !== '0')) ctx.send('CNC', counts);
        // "user_data" knows no unread conversations: the badge follows here.
        const unread = store.unreadCount(userId);
        if (unread > 0) ctx.send('IBCU', { inboxcount: String(unread) });
    });
    challenges.restore();
    if (deps.onHttp) {
        deps.onHttp(createUpload({ store, users, game, log, clock, storage: deps.storage, tokenOwner: deps.tokenOwner }));
    }

    const deal = { store, users, game, log, clock, isOnline: deps.isOnline || (() => false) };
    const rows = {
        ...friendRows(deal),
        ...messageRows(deal),
        ...kitRows(deal),
        ...profileRows(deal),
        ...quests.rows,
        ...challenges.rows,
        ...boardRows(deal),
    };
    // What other domains ask of the social: whether two players blocked each other (invitations),
    // and the counts "user_data" shows (unread conversations, buddy requests, buddies).
    const blocked = (a, b) => store.eitherBlocked(a, b);
    const counts = (userId) => ({
        inboxcount: store.unreadCount(userId),
        noticount: store.requestCount(userId),
        friend: String(store.buddyCount(userId)),
    });
    // The players the online-friends list is made of: the buddies (the identity service tells no friends).
    const friendsOf = (userId) => store.buddies(userId, game.social.listMax).map((u) => u.id);
    // A turn-based challenge asked from the online friends grid, and an accepted request for a real-time one.
    const challenge = (ctx, opponentId, overs, bet) => challenges.open(ctx, opponentId, overs, bet);
    const realTime = (request) => challenges.openAccepted(request);
    // A turn-based challenge against a random player: one of those who signed in last, or null.
    const random = deps.random || Math.random;
    const randomOpponent = (userId) => {
        const ids = store.recentOthers(userId, game.social.listMax);
        return ids.length > 0 ? ids[Math.floor(random() * ids.length)] : null;
    };
    const batting = (userId) => challenges.isBusy(userId);
    if (deps.domains) deps.domains.social = { ...deps.domains.social, friendsOf, blocked, challenge, realTime, randomOpponent, batting };
    return { rows, store, challenges, quests, blocked, counts };
}

function socialFor(deps) {
    if (!instances.has(deps)) instances.set(deps, createSocial(deps));
    return instances.get(deps);
}

module.exports = function rows(deps) {
    return socialFor(deps).rows;
};
module.exports.socialFor = socialFor;
