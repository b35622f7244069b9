'use strict';
// The lobby domain: handler rows for the coin box and free coins, friend play requests, the player's
// switches, feedback and log-out, and the pushes other domains ask the lobby to make ("Mmn" before a
// maintenance, "NWCR" after a match lost to the network). Matchmaking plugs in through
// setMatchmaking({ isBusy, startFriendMatch }).

const { openLobbyStore } = require('./store');
const { createCoins } = require('./coins');
const { createRequests } = require('./requests');
const { createAccount } = require('./account');

function createLobby({ store, game, log, clock, sessions }) {
    const lobbyStore = openLobbyStore(store);
    const linkOf = (userId) => sessions.linkOf(userId);
    const sendTo = (userId, code, data) => {
        const link = linkOf(userId);
        if (link) link.send(code, data);
    };
    let matchmaking = {
        isBusy: () => false,
        startFriendMatch: (request) => log.info('play.accepted', { from: request.from, to: request.to, gt: request.gt }),
    };

    const coins = createCoins({ lobbyStore, game, log, clock });
    const requests = createRequests({
        store,
        game,
        log,
        clock,
        sendTo,
        isOnline: (userId) => Boolean(linkOf(userId)),
        // The social graph (friends and buddies) is the social domain's; until it answers, nobody is listed.
        friendsOf: (userId) => (sessions.friendsOf ? sessions.friendsOf(userId) : []),
        isBusy: (userId) => matchmaking.isBusy(userId),
        startFriendMatch: (request) => matchmaking.startFriendMatch(request),
    });
    const account = createAccount({
        store,
        lobbyStore,
        log,
        clock,
        signOut: (ctx) => {
            requests.withdrawFrom(ctx.userId);
            sessions.signedOut(ctx);
            ctx.userId = null;
        },
    });

    // Each answered request first withdraws the play requests that waited too long.
    const withSweep = (rows) =>
        Object.fromEntries(
            Object.entries(rows).map(([code, row]) => [
                code,
                {
                    ...row,
                    handle: (ctx, f) => {
                        requests.sweep();
                        return row.handle(ctx, f);
                    },
                },
            ]),
        );

    return {
        store: lobbyStore,
        handlers: withSweep({ ...coins.handlers, ...requests.handlers, ...account.handlers }),
        // After every sign-in the coin box starts counting on the client.
        afterSignIn: (link) => coins.sendBox(link),
        // A socket went away: the requests its player sent are withdrawn.
        signedOut: (userId) => requests.withdrawFrom(userId),
        sweep: () => requests.sweep(),
        pendingFor: (userId) => requests.pendingFor(userId),
        withdrawRequestsFrom: (userId) => requests.withdrawFrom(userId),
        setMatchmaking: (hooks) => {
            matchmaking = { ...matchmaking, ...hooks };
        },
        announceMaintenance(seconds, userIds) {
            for (const userId of userIds) sendTo(userId, 'Mmn', { StartAfter: seconds });
        },
        // flag "0": a slow link; any other flag: the match was lost to the network.
        reportNetworkError: (userId, aboutId, flag) => sendTo(userId, 'NWCR', { ID: aboutId, flag: String(flag) }),
    };
}

module.exports = { createLobby };
