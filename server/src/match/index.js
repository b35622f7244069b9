'use strict';
// The match's request handlers: rows { CODE: { fields, auth, channel, handle(ctx, fields, data) } } for
// the dispatcher (see ../dispatcher.js): the tables, their ball cycle and the rematch (./live.js).

const { liveFor } = require('./live');

module.exports = function rows(deps) {
    return liveFor(deps).match.handlers;
};
