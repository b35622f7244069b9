'use strict';
// Leaderboards: "FRIENDS" (the player and his buddies) answered by "LBF", "GLOBAL" (the top of every
// player) by "LBG", each by runs, wickets or coins, with the player's own position. "Message" says
// whether the row's player may be written to (not the player himself, not a blocked one).

// deps: { store, game }
function boardRows({ store, game }) {
    const values = game.social;
    const type = { type: { type: 'string', pattern: /^(run|wic|coin)$/ } };

    function reply(ctx, en, t, rows, position) {
        const me = ctx.userId;
        ctx.sendMessage({
            en,
            type: t,
            data: rows.map((r) => ({
                _id: r.id,
                pp: r.picture,
                un: r.name,
                result: { [t]: String(r.value) },
                Message: r.id !== me && !store.eitherBlocked(me, r.id) ? 'true' : 'false',
            })),
            UserData: { position: String(position) },
        });
    }

    return {
        FRIENDS: {
            fields: type,
            handle(ctx, f) {
                const rows = store.boardFriends(f.type, ctx.userId, values.boardMax);
                reply(ctx, 'LBF', f.type, rows, rows.findIndex((r) => r.id === ctx.userId) + 1);
            },
        },
        GLOBAL: {
            fields: type,
            handle(ctx, f) {
                reply(ctx, 'LBG', f.type, store.boardTop(f.type, values.boardMax), store.boardPosition(f.type, ctx.userId));
            },
        },
    };
}

module.exports = { boardRows };
