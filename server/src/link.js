'use strict';
// One connected client. Takes the socket.io events the client may send ("req" with an encrypted
// envelope, "chat" unencrypted, "ping"), applies the per-socket rate and size limits, opens and
// parses the envelope, and hands each request to the dispatcher in arrival order. Replies leave as
// "res" envelopes (or "chat"). Anything malformed is dropped with one log line; the link stays up.

const { EnvelopeError } = require('./envelope');
const { parseJsonObject, readRequest, valueNestingExceeds, isPlainObject, WireError, MAX_DEPTH } = require('./wire');
const { rules } = require('./values');

// The game values of the link: sizes, the per-socket rate, the socket.io heartbeat.
const values = [
    // Largest socket.io frame; bigger ones close the connection in the transport.
    ['limits.maxFrameBytes', 65536, rules.above0],
    // Largest request plaintext; bigger envelopes are dropped.
    ['limits.maxRequestBytes', 16384, rules.above0],
    ['limits.ratePerSecond', 20, rules.above0],
    ['limits.rateBurst', 60, rules.above0],
    ['link.pingInterval', 25000, rules.above0],
    ['link.pingTimeout', 20000, rules.above0],
    ['link.connectTimeout', 20000, rules.above0],
];

// A token bucket: `burst` events at once, refilled at `perSecond`.
function createBucket({ perSecond, burst, now }) {
    let tokens = burst;
    let last = now();
    return function take() {
        const t = now();
        tokens = Math.min(burst, tokens + ((t - last) / 1000) * perSecond);
        last = t;
        if (tokens < 1) return false;
        tokens -= 1;
        return true;
    };
}

const EVENTS = new Set(['req', 'chat', 'ping']);
const MAX_BACKLOG = 200;

class Link {
    // contextFor(link) gives the narrow context the handlers of this link receive.
    constructor(socket, { envelope, dispatcher, log, limits, clock, contextFor }) {
        this.socket = socket;
        this.id = socket.id;
        this.userId = null;
        this.superseded = false;
        this.envelope = envelope;
        this.dispatcher = dispatcher;
        this.log = log;
        this.maxRequestBytes = limits.maxRequestBytes;
        // Base64 of the largest allowed plaintext after padding to whole blocks.
        this.maxEnvelopeChars = Math.ceil((limits.maxRequestBytes + 16) / 3) * 4;
        this.take = createBucket({ perSecond: limits.ratePerSecond, burst: limits.rateBurst, now: () => clock.now() });
        this.limited = false;
        this.busy = false;
        this.backlog = [];
        this.onClose = [];
        this.ctx = contextFor(this);

        socket.use((packet, next) => this.admit(packet, next));
        socket.on('req', (payload) => this.enqueue(() => this.onRequest(payload)));
        socket.on('chat', (payload) => this.enqueue(() => this.onChat(payload)));
        // The heartbeat is answered at once, even while a sign-up waits, so the link is never counted lost.
        socket.on('ping', () => this.socket.emit('pong', {}));
        socket.on('disconnect', () => this.onClose.forEach((fn) => fn(this)));
    }

    get connected() {
        return this.socket.connected;
    }

    drop(reason, extra) {
        this.log.info('request.drop', { reason, sid: this.id, ...extra });
    }

    // Middleware for every incoming event: known names only, within the rate limit.
    admit(packet, next) {
        const event = packet[0];
        if (!EVENTS.has(event)) return this.drop('unknown event');
        if (!this.take()) {
            if (!this.limited) this.drop('rate limit');
            this.limited = true;
            return undefined;
        }
        this.limited = false;
        return next();
    }

    // Requests of one socket are handled one after another: while an asynchronous handler (a sign-up
    // that waits for the identity service) runs, later events of that socket wait behind it, so the
    // client's next request already sees the identity. Everything else is answered at once.
    enqueue(work) {
        if (this.busy) {
            if (this.backlog.length >= MAX_BACKLOG) return this.drop('backlog full');
            this.backlog.push(work);
            return undefined;
        }
        return this.run(work);
    }

    run(work) {
        const fail = (err) => {
            this.log.error('link.fail', { sid: this.id, error: err && err.name, detail: err && err.message });
        };
        let result;
        try {
            result = work();
        } catch (err) {
            fail(err);
        }
        if (result && typeof result.then === 'function') {
            this.busy = true;
            result.then(undefined, fail).then(() => {
                this.busy = false;
                while (!this.busy && this.backlog.length > 0) this.run(this.backlog.shift());
            });
        }
    }

    onRequest(payload) {
        let request;
        try {
            if (!isPlainObject(payload) || typeof payload.data !== 'string') throw new WireError('payload is not {"data": text}');
            if (payload.data.length > this.maxEnvelopeChars) throw new WireError('too large');
            const text = this.envelope.open(payload.data);
            request = readRequest(parseJsonObject(text, { maxChars: this.maxRequestBytes }));
        } catch (err) {
            if (err instanceof EnvelopeError || err instanceof WireError) return this.drop(err.reason);
            throw err;
        }
        return this.dispatcher.dispatch(this.ctx, request.code, request.data, 'req');
    }

    onChat(payload) {
        let request;
        try {
            if (valueNestingExceeds(payload, MAX_DEPTH)) throw new WireError('nested too deeply');
            request = readRequest(payload);
        } catch (err) {
            if (err instanceof WireError) return this.drop(err.reason, { channel: 'chat' });
            throw err;
        }
        return this.dispatcher.dispatch(this.ctx, request.code, request.data, 'chat');
    }

    // A reply or push in the envelope: {"en": code, "data": {...}}.
    send(code, data) {
        this.sendMessage({ en: code, data });
    }

    // A message whose keys go beside "data" at the top level (the chat pushes, "NEC").
    sendMessage(message) {
        if (!this.socket.connected) return;
        this.socket.emit('res', { data: this.envelope.seal(JSON.stringify(message)) });
    }

    // Chat pushes travel unencrypted as {"data": message}.
    sendChat(message) {
        if (!this.socket.connected) return;
        this.socket.emit('chat', { data: message });
    }

    disconnect() {
        this.socket.disconnect(true);
    }
}

module.exports = { Link, values };
