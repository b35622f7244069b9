'use strict';
// Identity: who a socket is. "GuestSignup" finds or makes the guest account of a device id,
// "FBSignup" binds a social account only after the identity service vouched for its token, and "RLR"
// resumes only with the session token this server issued. Every sign-in answers "user_data" (with the
// token in "tok") and then "config"; a newer sign-in of the same account sends "AnotherLogin" to the
// older socket, which from then on acts for nobody. Device ids and tokens are stored only as hashes.

const crypto = require('node:crypto');
const { GraphError } = require('./graph');

const DAY_MS = 24 * 60 * 60 * 1000;
const ID = /^[A-Za-z0-9_.-]{1,64}$/;
const text = (max) => ({ type: 'string', optional: true, max });

// What both sign-ups may carry besides their identity; checked so a malformed request is dropped.
const DEVICE_FIELDS = {
    det: text(16),
    dids: text(256),
    os: text(256),
    dc: text(256),
    ver: { type: 'number', optional: true },
    speed: { type: 'number', optional: true },
    ult: text(16),
};

function hashSecret(kind, value) {
    return crypto.createHash('sha256').update(`${kind}:${value}`).digest('hex');
}

function newUserId() {
    return crypto.randomBytes(12).toString('hex');
}

// The profile of "user_data". `rejoin` tells the client a running match of the player follows ("RLRR").
function userData(game, user, tok, rejoin = false) {
    return {
        ult: user.kind === 'guest' ? 'guest' : 'FBSignup',
        id: user.id,
        un: user.name,
        pp: user.picture,
        coins: user.coins,
        run: String(user.runs),
        noticount: 0,
        inboxcount: 0,
        ht: user.hand,
        rfl: game.newUser.referralUrl.replaceAll('{id}', encodeURIComponent(user.id)),
        friend: '0',
        rateus: user.rate_us,
        feedback: user.feedback_sent === 1,
        rejoin,
        fblike: user.fb_liked === 1,
        pdc: JSON.parse(user.kit),
        pushflag: user.push_flag === 1,
        tok,
    };
}

// deps: { users (the session store), presence, game, graph, log, clock, publicBase, signIns }
// signIns: { rejoinOf: [fn(userId) -> bool], signedIn: [fn(ctx, userId)] }, what other domains do at a
// sign-in (the live match: the rejoin flag of "user_data", then "RLRR").
function rows({ users, presence, game, graph, log, clock, publicBase, signIns = { rejoinOf: [], signedIn: [] } }) {
    function issueToken(userId) {
        const tok = crypto.randomBytes(32).toString('base64url');
        users.putSession(userId, hashSecret('tok', tok), clock.now() + game.session.tokenDays * DAY_MS);
        return tok;
    }

    function configData() {
        const data = { ...game.config };
        const base = publicBase();
        if (data.S3_URL === '') data.S3_URL = `${base}storage/`;
        if (data.MOREAPP_IOS === '') data.MOREAPP_IOS = `${base}more-games`;
        if (data.MOREAPP_ANDROID === '') data.MOREAPP_ANDROID = `${base}more-games`;
        if (data.ADD_FLAG === null) {
            delete data.ADD_FLAG;
            delete data.ADD_POSSIBILITY;
        }
        return data;
    }

    // Makes the socket of `ctx` act for `user`, retiring whichever other socket did, and sends the profile.
    function signIn(ctx, user, tok, how) {
        presence.bind(ctx, user.id);
        users.touchLogin(user.id, clock.now());
        log.info('session.signin', { user: user.id, how, sid: ctx.id });
        const rejoin = signIns.rejoinOf.some((fn) => fn(user.id));
        ctx.send('user_data', userData(game, users.userById(user.id), tok, rejoin));
        ctx.send('config', configData());
        for (const fn of signIns.signedIn) fn(ctx, user.id);
    }

    // A refused sign-up: the client hides its busy indicator and may try again.
    function refuseSignup(ctx, code, reason) {
        log.info('session.refused', { code, reason, sid: ctx.id });
        ctx.send('CO', {});
    }

    function newAccount(identity) {
        return users.createUser(
            { id: newUserId(), ...identity, picture: game.newUser.picture, kit: game.newUser.kit },
            game.newUser.coins,
            clock.now(),
        );
    }

    function guestSignup(ctx, f) {
        const snoHash = hashSecret('sno', f.sno);
        let user = users.userBySnoHash(snoHash);
        if (!user) {
            const name = `${game.newUser.guestNamePrefix}${crypto.randomInt(10000, 100000)}`;
            user = newAccount({ kind: 'guest', snoHash, name });
        }
        signIn(ctx, user, issueToken(user.id), 'guest');
    }

    async function fbSignup(ctx, f) {
        if (!graph) return refuseSignup(ctx, 'FBSignup', 'social sign-in is not configured');
        let account;
        try {
            account = await graph.verify(f.at, f.id);
        } catch (err) {
            if (err instanceof GraphError) return refuseSignup(ctx, 'FBSignup', `${err.kind}: ${err.reason}`);
            throw err;
        }
        if (!presence.isConnected(ctx)) return undefined;
        const name = account.name || (f.un || '').slice(0, 64) || 'Player';
        let user = users.userByFbId(account.id);
        if (!user) {
            user = newAccount({ kind: 'fb', fbId: account.id, name });
        } else if (account.name && account.name !== user.name) {
            users.renameFbUser(user.id, account.name);
        }
        return signIn(ctx, user, issueToken(user.id), 'social');
    }

    // Resumes only with a token this server issued to that very user and that has not expired or
    // been replaced by a newer sign-in. A refusal is told as "AnotherLogin", which leads the client
    // to sign out and in again.
    function resume(ctx, f) {
        const session = f.tok ? users.sessionByTokenHash(hashSecret('tok', f.tok)) : undefined;
        let reason = null;
        if (!f.tok) reason = 'no token';
        else if (!session) reason = 'unknown token';
        else if (session.user_id !== f.UserId) reason = 'token of another user';
        else if (session.expires_at <= clock.now()) reason = 'token expired';
        if (reason) {
            log.info('session.refused', { code: 'RLR', reason, sid: ctx.id });
            ctx.send('AnotherLogin', {});
            ctx.send('CO', {});
            return;
        }
        signIn(ctx, users.userById(session.user_id), f.tok, 'resume');
    }

    return {
        GuestSignup: {
            auth: false,
            fields: { sno: { type: 'string', min: 16, max: 128, pattern: /^[\x21-\x7e]+$/ }, ...DEVICE_FIELDS },
            handle: guestSignup,
        },
        FBSignup: {
            auth: false,
            fields: {
                id: { type: 'string', pattern: ID },
                un: text(256),
                email: text(256),
                at: { type: 'string', min: 1, max: 4096 },
                sno: text(128),
                prms: text(1024),
                ...DEVICE_FIELDS,
            },
            handle: fbSignup,
        },
        RLR: {
            auth: false,
            fields: {
                UserId: { type: 'string', pattern: ID },
                det: text(16),
                speed: { type: 'number', optional: true },
                tok: text(256),
            },
            handle: resume,
        },
    };
}

module.exports = rows;
// The profile as "user_data" carries it, without a session token (the client keeps its own).
module.exports.profileOf = (game, user) => {
    const data = userData(game, user, undefined);
    delete data.tok;
    return data;
};
