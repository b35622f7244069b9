'use strict';
// Conversations between players and with support. "SM" and "SM_ADMIN" arrive on the unencrypted
// chat event and their echoes and pushes ("SMR", "SM_ADMINR") leave on it; the text is kept and
// passed on exactly as the client sent it (URL-escaped), never read. A blocked pair cannot write to
// each other; history and the inbox are capped.

const { USER_ID, target, refuser, otherUser } = require('./common');

// deps: { store, users, game, log, clock }
function messageRows({ store, users, game, log, clock }) {
    const refuse = refuser(log);
    const values = game.social;
    const text = { type: 'string', min: 1, max: 8192 };

    const inboxCount = (userId) => ({ inboxcount: String(store.unreadCount(userId)) });

    function send(ctx, f) {
        if (f.msg.length > values.maxMessageChars) return refuse(ctx, 'SM', 'message too long');
        const other = f.rUserId ? otherUser(users, ctx, f.rUserId) : null;
        if (!other) return refuse(ctx, 'SM', 'no such player');
        if (store.eitherBlocked(ctx.userId, other.id)) return refuse(ctx, 'SM', 'blocked');
        store.addMessage(ctx.userId, other.id, f.msg, clock.now());
        ctx.sendChat({ en: 'SMR', sender: ctx.userId, type: 'sender', data: f.msg });
        ctx.sendChatTo(other.id, { en: 'SMR', sender: ctx.userId, type: 'receiver', data: f.msg });
        ctx.sendTo(other.id, 'IBC', {});
        return undefined;
    }

    return {
        INBOX: {
            fields: {},
            handle(ctx) {
                const rows = [];
                for (const p of store.partners(ctx.userId, values.listMax)) {
                    const u = users.userById(p.partner);
                    if (u) rows.push({ _id: u.id, pp: u.picture, un: u.name, flag: p.seen ? '1' : '0' });
                }
                ctx.send('INBOXR', rows);
            },
        },
        ID: {
            fields: target,
            handle(ctx, f) {
                if (!otherUser(users, ctx, f.rUserId)) return refuse(ctx, 'ID', 'no such player');
                store.clearConversation(ctx.userId, f.rUserId);
                ctx.send('IDR', { rUserId: f.rUserId });
                ctx.send('IBCU', inboxCount(ctx.userId));
                return undefined;
            },
        },
        MESSAGE: {
            fields: target,
            handle(ctx, f) {
                const other = otherUser(users, ctx, f.rUserId);
                if (!other) return refuse(ctx, 'MESSAGE', 'no such player');
                const data = store.conversation(ctx.userId, other.id, values.historyMax).map((m) => ({ to: m.to_id, msg: m.msg }));
                ctx.sendMessage({ en: 'MESSAGER', oppdata: { _id: other.id, un: other.name, pp: other.picture }, data });
                store.markRead(ctx.userId, other.id);
                ctx.send('IBCU', inboxCount(ctx.userId));
                return undefined;
            },
        },
        SM: {
            channel: 'chat',
            fields: { rUserId: { type: 'string', max: 64, pattern: new RegExp(`^$|${USER_ID.source}`) }, msg: text },
            handle: send,
        },
        RMC: {
            fields: target,
            handle(ctx, f) {
                if (store.markRead(ctx.userId, f.rUserId) > 0) ctx.send('IBCU', inboxCount(ctx.userId));
            },
        },
        MESSAGE_ADMIN: {
            fields: {},
            handle(ctx) {
                const data = store.support(ctx.userId, values.historyMax).map((m) => ({ to: m.from_support ? ctx.userId : 'support', msg: m.msg }));
                ctx.sendMessage({ en: 'MESSAGE_ADMINR', data });
            },
        },
        SM_ADMIN: {
            channel: 'chat',
            fields: { msg: text },
            handle(ctx, f) {
                if (f.msg.length > values.maxMessageChars) return refuse(ctx, 'SM_ADMIN', 'message too long');
                store.addSupport(ctx.userId, false, f.msg, clock.now());
                ctx.sendChat({ en: 'SM_ADMINR', sender: ctx.userId, type: 'sender', data: f.msg });
                return undefined;
            },
        },
    };
}

module.exports = { messageRows };
