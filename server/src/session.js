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

function createSessions({ store, game, graph, log, clock, publicBase }) {
    // user id -> the link that currently acts for that account
    const online = new Map();
    // (link) => void, called after every sign-in once the profile and configuration are out
    const onSignIn = [];
    // (userId) => void, called when an account's acting socket goes away
    const onSignOut = [];

    function issueToken(userId) {
        const tok = crypto.randomBytes(32).toString('base64url');
        store.putSession(userId, hashSecret('tok', tok), clock.now() + game.session.tokenDays * DAY_MS);
        return tok;
    }

    function userData(user, tok) {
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
            rejoin: false,
            fblike: user.fb_liked === 1,
            pdc: JSON.parse(user.kit),
            pushflag: user.push_flag === 1,
            tok,
        };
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

    // Makes `link` act for `user`, retiring whichever other socket did, and sends the profile.
    function signIn(link, user, tok, how) {
        const previous = online.get(user.id);
        if (previous && previous !== link) {
            previous.userId = null;
            previous.superseded = true;
            previous.send('AnotherLogin', {});
            log.info('session.replaced', { user: user.id, old: previous.id, sid: link.id });
        }
        if (link.userId && link.userId !== user.id && online.get(link.userId) === link) online.delete(link.userId);
        link.userId = user.id;
        link.superseded = false;
        online.set(user.id, link);
        store.touchLogin(user.id, clock.now());
        log.info('session.signin', { user: user.id, how, sid: link.id });
        link.send('user_data', userData(store.userById(user.id), tok));
        link.send('config', configData());
        onSignIn.forEach((fn) => fn(link));
    }

    // A refused sign-up: the client hides its busy indicator and may try again.
    function refuseSignup(link, code, reason) {
        log.info('session.refused', { code, reason, sid: link.id });
        link.send('CO', {});
    }

    function guestSignup(link, f) {
        const snoHash = hashSecret('sno', f.sno);
        let user = store.userBySnoHash(snoHash);
        if (!user) {
            const name = `${game.newUser.guestNamePrefix}${crypto.randomInt(10000, 100000)}`;
            user = store.createUser(
                { id: newUserId(), kind: 'guest', snoHash, name, picture: game.newUser.picture, kit: game.newUser.kit },
                game.newUser.coins,
                clock.now(),
            );
        }
        signIn(link, user, issueToken(user.id), 'guest');
    }

    async function fbSignup(link, f) {
        if (!graph) return refuseSignup(link, 'FBSignup', 'social sign-in is not configured');
        let account;
        try {
            account = await graph.verify(f.at, f.id);
        } catch (err) {
            if (err instanceof GraphError) return refuseSignup(link, 'FBSignup', `${err.kind}: ${err.reason}`);
            throw err;
        }
        if (!link.connected) return undefined;
        const name = account.name || (f.un || '').slice(0, 64) || 'Player';
        let user = store.userByFbId(account.id);
        if (!user) {
            user = store.createUser(
                { id: newUserId(), kind: 'fb', fbId: account.id, name, picture: game.newUser.picture, kit: game.newUser.kit },
                game.newUser.coins,
                clock.now(),
            );
        } else if (account.name && account.name !== user.name) {
            store.renameFbUser(user.id, account.name);
        }
        return signIn(link, user, issueToken(user.id), 'social');
    }

    // Resumes only with a token this server issued to that very user and that has not expired or
    // been replaced by a newer sign-in. A refusal is told as "AnotherLogin", which leads the client
    // to sign out and in again.
    function resume(link, f) {
        const session = f.tok ? store.sessionByTokenHash(hashSecret('tok', f.tok)) : undefined;
        let reason = null;
        if (!f.tok) reason = 'no token';
        else if (!session) reason = 'unknown token';
        else if (session.user_id !== f.UserId) reason = 'token of another user';
        else if (session.expires_at <= clock.now()) reason = 'token expired';
        if (reason) {
            log.info('session.refused', { code: 'RLR', reason, sid: link.id });
            link.send('AnotherLogin', {});
            link.send('CO', {});
            return;
        }
        signIn(link, store.userById(session.user_id), f.tok, 'resume');
    }

    function signedOut(link) {
        if (link.userId && online.get(link.userId) === link) {
            online.delete(link.userId);
            onSignOut.forEach((fn) => fn(link.userId));
        }
    }

    const handlers = {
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

    return {
        handlers,
        signedOut,
        onSignIn,
        onSignOut,
        linkOf: (userId) => online.get(userId),
        onlineUsers: () => [...online.keys()],
    };
}

module.exports = { createSessions };
