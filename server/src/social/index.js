'use strict';
// The social's request handlers: rows { CODE: { fields, auth, channel, handle(ctx, fields) } } for the
// dispatcher (see ../dispatcher.js). deps: { game, log, clock, database, ledger, users, publicBase,
// sendTo, sendMessageTo, sendChatTo, isOnline, onShutdown } (see ../../README.md).

module.exports = function rows(deps) {
    return {};
};
