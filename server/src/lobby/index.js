'use strict';
// The lobby's request handlers: rows { CODE: { fields, auth, channel, handle(ctx, fields) } } for the
// dispatcher (see ../dispatcher.js): matchmaking, toss and bets of the live match (./matchmaking.js),
// the coin box and free coins, friend play requests, the player's
// switches, feedback and log-out. After every sign-in the coin box's time goes out ("MBR"); the stock
// pictures are written to the storage folder when missing. What other
// domains and tests call is published in deps.domains.lobby: the pushes "Mmn" (before a maintenance) and
// "NWCR" (after a match lost to the network), the play requests' expiry, and setMatchmaking({ isBusy,
// startFriendMatch }) through which matchmaking takes over an accepted play request.

const { liveFor } = require('../match/live');
const { openLobbyStore } = require('./store');
const { createCoins } = require('./coins');
const { createRequests } = require('./requests');
const { createAccount } = require('./account');
const { writeStockPictures } = require('./pictures');

module.exports = function rows(deps) {
    const { game, log, clock, database, ledger, users } = deps;
    const lobbyStore = openLobbyStore(database, ledger);
    const sendTo = (userId, code, data) => (deps.sendTo ? deps.sendTo(userId, code, data) : false);
    // An accepted play request goes to the live match's matchmaking (tests may put their own hooks in).
    const live = liveFor(deps).matchmaking;
    let matchmaking = {
        isBusy: (userId) => live.isBusy(userId),
        startFriendMatch: (request) => live.startFriendMatch(request),
    };
    const coins = createCoins({ lobbyStore, game, log, clock });
    const social = () => (deps.domains && deps.domains.social) || {};
    const requests = createRequests({
        users,
        game,
        log,
        clock,
        sendTo,
        isOnline: (userId) => (deps.isOnline ? deps.isOnline(userId) : false),
        // The social graph (friends and buddies) is the social domain's; until it answers, nobody is listed.
        friendsOf: (userId) => (deps.domains && deps.domains.social && deps.domains.social.friendsOf ? deps.domains.social.friendsOf(userId) : []),
        // A pair where one blocked the other cannot invite each other.
        blocked: (a, b) => Boolean(deps.domains && deps.domains.social && deps.domains.social.blocked && deps.domains.social.blocked(a, b)),
        isBusy: (userId) => matchmaking.isBusy(userId),
        startFriendMatch: (request) => matchmaking.startFriendMatch(request),
        // Challenges are the social domain's.
        challenge: (ctx, opponentId, overs, bet) => social().challenge(ctx, opponentId, overs, bet),
        startRealTime: (request) => social().realTime(request),
    });
    const account = createAccount({
        users,
        lobbyStore,
        log,
        clock,
        signOut: (ctx) => {
            requests.withdrawFrom(ctx.userId);
            ctx.endSession();
        },
    });

    if (deps.onSignIn) deps.onSignIn((ctx) => coins.sendBox(ctx));
    if (deps.onSignOut) deps.onSignOut((userId) => requests.withdrawFrom(userId));
    if (deps.storage) writeStockPictures(deps.storage);
    const sweeper = setInterval(() => requests.sweep(), 1000);
    sweeper.unref();
    if (deps.onShutdown) deps.onShutdown(() => clearInterval(sweeper));

    // Each answered request first withdraws the play requests that waited too long.
    const withSweep = (table) =>
        Object.fromEntries(
            Object.entries(table).map(([code, row]) => [
                code,
                {
                    ...row,
                    handle: (ctx, f, data) => {
                        requests.sweep();
                        return row.handle(ctx, f, data);
                    },
                },
            ]),
        );

    if (deps.domains) {
        deps.domains.lobby = {
            store: lobbyStore,
            sweep: () => requests.sweep(),
            pendingFor: (userId) => requests.pendingFor(userId),
            setMatchmaking: (hooks) => {
                matchmaking = { ...matchmaking, ...hooks };
            },
            announceMaintenance: (seconds, userIds) => userIds.forEach((id) => sendTo(id, 'Mmn', { StartAfter: seconds })),
            // flag "0": a slow link; any other flag: the match was lost to the network.
            reportNetworkError: (userId, aboutId, flag) => sendTo(userId, 'NWCR', { ID: aboutId, flag: String(flag) }),
        };
    }

    return { ...live.handlers, ...withSweep({ ...coins.handlers, ...requests.handlers, ...account.handlers }) };
};
