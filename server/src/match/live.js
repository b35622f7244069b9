'use strict';
// The live match as the server runs it: the tables (./tables.js) and the lobby's matchmaking, joined
// to the sessions (rejoin on sign-in, the seat kept when a link drops) and to each other. The lobby's
// and the match's rows come from one instance per server (`liveFor(deps)`).

const { createMatch } = require('./tables');
const { createMatchmaking } = require('../lobby/matchmaking');

const instances = new WeakMap();

// deps: the server's domain deps (see ../main.js).
function createLive(deps) {
    const { game, log, clock, database, ledger, users } = deps;
    const values = game.match;
    const reach = { sendTo: deps.sendTo, sendMessageTo: deps.sendMessageTo };
    const match = createMatch({ database, ledger, users, config: game.config, values, log, clock, reach, random: deps.random });
    // Challenges against a random opponent are opened by the social domain.
    const social = () => (deps.domains && deps.domains.social) || {};
    const matchmaking = createMatchmaking({
        users, values, log, timers: match.timers, match, profile: deps.profile, social, challengeOvers: game.social.challengeOvers,
    });
    deps.rejoinOf((userId) => match.rejoinOf(userId));
    deps.onSignIn((ctx, userId) => match.signedIn(ctx, userId));
    // The account's last socket closed: out of the queue, his seat on hold.
    deps.onOffline((userId) => {
        matchmaking.dropped(userId);
        match.dropped(userId);
    });
    deps.onShutdown(() => {
        match.saveAll();
        match.close();
    });
    match.restore();
    return { values, match, matchmaking };
}

function liveFor(deps) {
    if (!instances.has(deps)) instances.set(deps, createLive(deps));
    return instances.get(deps);
}

module.exports = { liveFor };
