'use strict';
// The friend graph: buddy requests ("BR", the target is pushed "BRR"), answering them from the
// notifications ("NL", "BA" which pushes "FCR" to both, "BRJ"), blocking ("BRB", "UB", "BOL") and
// the friends lists ("FFL", "BL"). A block drops the buddy pair and every pending request between
// the two; a blocked pair can neither message, invite nor challenge each other. Each
// acknowledgement names the player it is about ("rUserId"), so only the row waiting for it acts.

const { target, refuser, otherUser, rowOf } = require('./common');

// deps: { store, users, game, log, clock, isOnline }
function friendRows({ store, users, game, log, clock, isOnline }) {
    const refuse = refuser(log);
    const limit = () => game.social.listMax;
    const row = (u) => rowOf(u, isOnline(u.id));

    // Handlers that name another player: `fn(ctx, other)` runs only for an existing one.
    const about = (code, fn) => ({
        fields: target,
        handle(ctx, f) {
            const other = otherUser(users, ctx, f.rUserId);
            if (!other) return refuse(ctx, code, 'no such player');
            return fn(ctx, other);
        },
    });

    function friendCount(userId) {
        return { friend: String(store.buddyCount(userId)) };
    }

    return {
        BR: about('BR', (ctx, other) => {
            const me = ctx.userId;
            if (store.eitherBlocked(me, other.id)) return refuse(ctx, 'BR', 'blocked');
            if (store.isBuddy(me, other.id)) return refuse(ctx, 'BR', 'already buddies');
            if (store.hasRequest(other.id, me)) {
                // Both asked: they are buddies now.
                store.accept(me, other.id, clock.now());
                ctx.send('FCR', friendCount(me));
                ctx.sendTo(other.id, 'FCR', friendCount(other.id));
                return undefined;
            }
            if (!store.addRequest(me, other.id, clock.now())) return refuse(ctx, 'BR', 'already asked');
            ctx.sendTo(other.id, 'BRR', {});
            return undefined;
        }),
        BA: about('BA', (ctx, other) => {
            if (!store.accept(ctx.userId, other.id, clock.now())) return refuse(ctx, 'BA', 'no request');
            ctx.send('BAR', { rUserId: other.id });
            ctx.send('FCR', friendCount(ctx.userId));
            ctx.sendTo(other.id, 'FCR', friendCount(other.id));
            return undefined;
        }),
        BRJ: about('BRJ', (ctx, other) => {
            if (!store.dropRequest(other.id, ctx.userId)) return refuse(ctx, 'BRJ', 'no request');
            ctx.send('BRJR', { rUserId: other.id });
            return undefined;
        }),
        BRB: about('BRB', (ctx, other) => {
            const wereBuddies = store.isBuddy(ctx.userId, other.id);
            store.block(ctx.userId, other.id, clock.now());
            ctx.send('BRBR', { rUserId: other.id });
            if (wereBuddies) {
                ctx.send('FCR', friendCount(ctx.userId));
                ctx.sendTo(other.id, 'FCR', friendCount(other.id));
            }
        }),
        UB: about('UB', (ctx, other) => {
            if (!store.unblock(ctx.userId, other.id)) return refuse(ctx, 'UB', 'not blocked');
            ctx.send('UBR', { rUserId: other.id });
            return undefined;
        }),
        // Friends of the social network who play: the identity service tells us no friend list, so
        // this list holds none.
        FFL: { fields: {}, handle: (ctx) => ctx.send('FFLR', []) },
        BL: { fields: {}, handle: (ctx) => ctx.send('BLR', store.buddies(ctx.userId, limit()).map(row)) },
        BOL: { fields: {}, handle: (ctx) => ctx.send('BOLR', store.blocked(ctx.userId, limit()).map((u) => rowOf(u))) },
        NL: {
            fields: {},
            handle: (ctx) => ctx.send('NLR', store.requestsTo(ctx.userId, limit()).map((u) => ({ _id: u.id, pp: u.picture, un: u.name }))),
        },
    };
}

module.exports = { friendRows };
