'use strict';
// The social's request handlers: rows { CODE: { fields, auth, channel, handle(ctx, fields) } } for the
// dispatcher (see ../dispatcher.js). deps: { game, log, clock, database, ledger, users, onShutdown }.

module.exports = function rows(deps) {
    return {};
};
