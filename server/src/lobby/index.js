'use strict';
// The lobby's request handlers: rows { CODE: { fields, auth, channel, handle(ctx, fields) } } for the
// dispatcher (see ../dispatcher.js): matchmaking, toss and bets of the live match (./matchmaking.js).

const { liveFor } = require('../match/live');

module.exports = function rows(deps) {
    return liveFor(deps).matchmaking.handlers;
};
