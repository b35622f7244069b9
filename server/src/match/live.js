'use strict';
// The live match as the server runs it: the tables (./index.js) and the lobby's matchmaking, joined
// to the sessions (rejoin on sign-in, the seat kept when a link drops) and to each other.

const { createMatch } = require('./index');
const { matchValues } = require('./values');
const { createMatchmaking } = require('../lobby/matchmaking');

// deps: { store, game, log, clock, sessions, values (a patch of the match values), random }
function createLive({ store, game, log, clock, sessions, values: patch = {}, random }) {
    const values = matchValues(patch);
    const reach = {
        sendTo(userId, code, data) {
            const link = sessions.linkOf(userId);
            if (link) link.send(code, data);
        },
        sendMessageTo(userId, message) {
            const link = sessions.linkOf(userId);
            if (link) link.sendMessage(message);
        },
    };
    const match = createMatch({ store, config: game.config, values, log, clock, reach, random });
    match.reach = reach;
    const matchmaking = createMatchmaking({ store, values, log, timers: match.timers, match, profile: sessions.profile });
    sessions.hooks.rejoinOf = (userId) => match.rejoinOf(userId);
    sessions.hooks.signedIn.push((link, userId) => match.signedIn(link, userId));
    match.restore();

    return {
        handlers: { ...match.handlers, ...matchmaking.handlers },
        values,
        match,
        matchmaking,
        // A closed link whose user has no other socket: out of the queue, his seat on hold.
        linkClosed(link) {
            const userId = link.userId;
            if (!userId || sessions.linkOf(userId)) return;
            matchmaking.dropped(userId);
            match.dropped(userId);
        },
        tick: () => match.tick(),
        close: () => match.close(),
    };
}

module.exports = { createLive };
