'use strict';
// The one table from request codes to handlers, mirroring the client's dispatcher. Each domain adds
// its rows with register({ CODE: { fields, auth, channel, handle } }):
//   fields   the request's shape (see wire.readFields); only these fields reach the handler
//   auth     true (default) when the socket must be signed in; the handler then acts for ctx.userId,
//            never for an id the request names
//   channel  'req' (encrypted, default) or 'chat' (the unencrypted chat event)
//   handle   (ctx, fields, data) => void | Promise; ctx is the socket's narrow context (session/presence.js):
//            userId, id, send, sendMessage, sendChat, sendTo, sendMessageTo, sendChatTo, endSession;
//            data is the request's whole checked "data" object, for relays that pass it on
// dispatch() never throws: a refused or failing request ends with one log line.

const { readFields, WireError } = require('./wire');

function createDispatcher({ log }) {
    const table = new Map();

    function register(rows) {
        for (const [code, row] of Object.entries(rows)) {
            if (table.has(code)) throw new Error(`request code ${code} is registered twice`);
            if (typeof row.handle !== 'function') throw new Error(`request code ${code} has no handler`);
            table.set(code, { fields: {}, auth: true, channel: 'req', ...row });
        }
    }

    // Returns a promise only when the handler is asynchronous, so that a link can keep strict order
    // without delaying requests that are answered at once.
    function dispatch(ctx, code, data, channel = 'req') {
        const row = table.get(code);
        const drop = (reason) => log.info('request.drop', { code, reason, sid: ctx.id });
        if (!row) return drop('unknown code');
        if (row.channel !== channel) return drop(`not accepted on ${channel}`);
        if (row.auth && !ctx.userId) {
            // The client answers "RC" by identifying again; a socket replaced by a newer sign-in is not asked.
            if (!ctx.superseded) ctx.send('RC', {});
            return drop('not signed in');
        }
        let fields;
        try {
            fields = readFields(data, row.fields);
        } catch (err) {
            if (err instanceof WireError) return drop(err.reason);
            throw err;
        }
        const fail = (err) => {
            log.error('request.fail', { code, sid: ctx.id, error: err && err.name, detail: err && err.message });
        };
        let result;
        try {
            result = row.handle(ctx, fields, data);
        } catch (err) {
            return fail(err);
        }
        if (result && typeof result.then === 'function') return result.then(undefined, fail);
        return undefined;
    }

    return { register, dispatch, codes: () => [...table.keys()] };
}

module.exports = { createDispatcher };
