'use strict';
// Who is online where: each signed-in account has at most one live socket (its link), and each link
// acts for at most one account. Handlers never see a link; they get its context (ctx):
//   ctx.userId                     the signed-in account, or null
//   ctx.id                         the socket id (for logs)
//   ctx.send(code, data)           a reply or push in the envelope: {"en": code, "data": data}
//   ctx.sendMessage(message)       a message whose keys go beside "data" ("NEC", the chat pushes)
//   ctx.sendChat(message)          an unencrypted "chat" push {"data": message}
//   ctx.sendTo(userId, code, data), ctx.sendMessageTo(userId, message), ctx.sendChatTo(userId, message)
//                                  the same to another account's live socket; false when it has none
//   ctx.endSession()               this socket acts for nobody from now on (the account is offline)
// Binding a socket to an account is for the sign-in handlers of this folder only (bind below).

class Context {
    #link;
    #presence;

    constructor(link, presence) {
        this.#link = link;
        this.#presence = presence;
    }

    get userId() {
        return this.#link.userId;
    }

    get id() {
        return this.#link.id;
    }

    // True once a newer sign-in of the same account took over; such a socket is not asked to sign in.
    get superseded() {
        return this.#link.superseded;
    }

    send(code, data) {
        this.#link.send(code, data);
    }

    sendMessage(message) {
        this.#link.sendMessage(message);
    }

    sendChat(message) {
        this.#link.sendChat(message);
    }

    sendTo(userId, code, data) {
        return this.#presence.deliver(userId, (link) => link.send(code, data));
    }

    sendMessageTo(userId, message) {
        return this.#presence.deliver(userId, (link) => link.sendMessage(message));
    }

    sendChatTo(userId, message) {
        return this.#presence.deliver(userId, (link) => link.sendChat(message));
    }

    endSession() {
        this.#presence.release(this.#link);
    }
}

function createPresence({ log }) {
    // user id -> the link that currently acts for that account
    const online = new Map();
    // context -> its link, for bind()
    const links = new WeakMap();

    const presence = {
        // The context handlers get for `link`.
        contextFor(link) {
            const ctx = new Context(link, presence);
            links.set(ctx, link);
            return ctx;
        },

        deliver(userId, write) {
            const link = typeof userId === 'string' ? online.get(userId) : undefined;
            if (!link || !link.connected) return false;
            write(link);
            return true;
        },

        // Makes the socket of `ctx` act for `userId`, retiring whichever other socket did: that one
        // is told "AnotherLogin" and acts for nobody from then on.
        bind(ctx, userId) {
            const link = links.get(ctx);
            const previous = online.get(userId);
            if (previous && previous !== link) {
                previous.userId = null;
                previous.superseded = true;
                previous.send('AnotherLogin', {});
                log.info('session.replaced', { user: userId, old: previous.id, sid: link.id });
            }
            if (link.userId && link.userId !== userId && online.get(link.userId) === link) online.delete(link.userId);
            link.userId = userId;
            link.superseded = false;
            online.set(userId, link);
            return true;
        },

        // The link no longer acts for its account (sign-out, or the socket closed).
        release(link) {
            if (link.userId && online.get(link.userId) === link) online.delete(link.userId);
            link.userId = null;
        },

        // Whether the socket of `ctx` is still open (a sign-in that waited may find it closed).
        isConnected: (ctx) => {
            const link = links.get(ctx);
            return Boolean(link && link.connected);
        },

        linkOf: (userId) => online.get(userId),
        isOnline: (userId) => {
            const link = online.get(userId);
            return Boolean(link && link.connected);
        },
        count: () => online.size,
    };
    return presence;
}

module.exports = { createPresence, Context };
