'use strict';
// The profile: "INFO" (a player's statistics and what the viewer may do with him), the stock
// avatars ("AVATAR") and the player's own name and picture ("UPDATEAPROFILE"). The statistics are
// kept up by the match results through `record`.

const { USER_ID, refuser } = require('./common');

// A name as others see it: no control characters, quotes or backslashes.
const NAME = /^[^\u0000-\u001f\u007f"\\]+$/u;

// deps: { store, users, game, log }
function profileRows({ store, users, game, log }) {
    const refuse = refuser(log);
    const values = game.social;
    const flag = (b) => (b ? 'true' : 'false');

    function info(ctx, f) {
        const user = users.userById(f.userId);
        if (!user) return refuse(ctx, 'INFO', 'no such player');
        const me = ctx.userId;
        const other = user.id !== me;
        const s = store.stats(user.id);
        const blocked = other && store.eitherBlocked(me, user.id);
        const pending = other && (store.hasRequest(me, user.id) || store.hasRequest(user.id, me));
        const overs = s.balls_bowled / 6;
        ctx.send('INFOR', {
            un: user.name,
            pp: user.picture,
            wick: String(s.wickets),
            run: String(s.runs),
            win: String(s.won),
            nmp: String(s.played),
            hro: String(s.high_run),
            ba: (s.outs > 0 ? s.runs / s.outs : s.runs).toFixed(2),
            six: String(s.sixes),
            four: String(s.fours),
            be: (overs > 0 ? s.runs_given / overs : 0).toFixed(2),
            AF: flag(other && !blocked && !pending && !store.isBuddy(me, user.id)),
            ME: flag(other && !blocked),
            BL: flag(other && !store.isBlocked(me, user.id)),
            RE: flag(other),
        });
        return undefined;
    }

    function update(ctx, f) {
        const user = users.userById(ctx.userId);
        const name = f.un.trim();
        if (name.length < values.nameMin || name.length > values.nameMax || !NAME.test(name)) {
            return refuse(ctx, 'UPDATEAPROFILE', 'name refused');
        }
        // An empty picture keeps the current one (a photo upload may be on its way).
        const picture = f.pp === '' ? user.picture : f.pp;
        if (picture !== user.picture && !values.avatars.includes(picture)) return refuse(ctx, 'UPDATEAPROFILE', 'not a stock avatar');
        store.setProfile(ctx.userId, name, picture);
        ctx.send('UPDATEAPROFILER', {});
        return undefined;
    }

    return {
        INFO: { fields: { userId: { type: 'string', pattern: USER_ID } }, handle: info },
        AVATAR: {
            fields: {},
            handle: (ctx) => ctx.send('AVATARR', values.avatars.map((path, i) => ({ _id: String(i + 1), AvatarImage: path }))),
        },
        UPDATEAPROFILE: { fields: { un: { type: 'string', max: 64 }, pp: { type: 'string', max: 512 } }, handle: update },
    };
}

// One player's part of a finished match: runs, wickets taken, sixes, fours, whether he won, how often
// he was out, balls bowled and runs given. Counts that are not whole numbers ≥ 0 count as 0.
function statRow(id, p) {
    const n = (v) => (Number.isSafeInteger(v) && v >= 0 ? v : 0);
    return {
        id, runs: n(p.runs), wickets: n(p.wickets), sixes: n(p.sixes), fours: n(p.fours), won: p.won ? 1 : 0,
        outs: n(p.outs), balls: n(p.balls), given: n(p.given),
    };
}

module.exports = { profileRows, statRow };
