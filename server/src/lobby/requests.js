'use strict';
// Friend play requests. "HSFC" lists the online friends ("OFL"); "FR" asks whether a player can be invited
// ("FRR", or "BFRR" when he is offline or already busy with a request); "FPR" sends the request ("FPRR" to
// the friend) and keeps it pending for a limited time; "AFPR" accepts it (the match itself is set up by
// matchmaking, a real-time challenge by the challenges), "CFPR" refuses it ("CFPRR" to the inviter). A
// pending request that runs out is withdrawn with "CFPRR" {"cancel": true} to the inviter. Bets are checked
// against the ledger, never taken from the client: an accepted request carries the bet the inviter asked
// for. A turn-based challenge waits for no answer: its "AFPR" comes from the challenger, who picked the
// friend in the grid, and opens the challenge at once.

const ID = /^[A-Za-z0-9_.-]{1,64}$/;
const OVERS = /^(1|3)$/;
const COINS = /^\d{1,15}$/;

const REQUEST_FIELDS = {
    rUserId: { type: 'string', pattern: ID },
    speed: { type: 'number', optional: true },
    type: { type: 'string', pattern: OVERS },
    coins: { type: 'string', pattern: COINS },
    gt: { type: 'integer', min: 1, max: 3 },
};

function createRequests({ users, game, log, clock, sendTo, isOnline, friendsOf, blocked, isBusy, startFriendMatch, challenge, startRealTime }) {
    // invitee id -> { from, to, gt, overs, bet, expiresAt }; one request waits per invitee at a time
    const pending = new Map();

    const notEnough = (ctx) => ctx.sendMessage({ en: 'NEC', msg: "You don't have enough coins to play this match." });
    const balanceOf = (userId) => (users.userById(userId) || { coins: 0 }).coins;
    const requestOf = (userId) => [...pending.values()].find((p) => p.from === userId || p.to === userId);

    // The reasons an invitation cannot go to `to` now, or null.
    function refusal(ctx, f) {
        if (f.rUserId === ctx.userId) return 'self';
        if (!users.userById(f.rUserId)) return 'unknown player';
        if (blocked(ctx.userId, f.rUserId)) return 'blocked';
        if (!isOnline(f.rUserId)) return 'offline';
        if (isBusy(f.rUserId) || requestOf(f.rUserId)) return 'busy';
        return null;
    }

    function checkInvite(ctx, f, code) {
        if (f.gt === 2) return log.info('request.drop', { code, reason: 'turn-based challenges start elsewhere' }) || false;
        if (balanceOf(ctx.userId) < Number(f.coins)) return notEnough(ctx) || false;
        const why = refusal(ctx, f);
        if (why) {
            log.info('play.busy', { code, reason: why, user: ctx.userId });
            ctx.send('BFRR', { ID: f.rUserId, type: f.type });
            return false;
        }
        return true;
    }

    function onlineFriends(ctx) {
        const list = friendsOf(ctx.userId)
            .filter((id) => id !== ctx.userId && isOnline(id))
            .map((id) => users.userById(id))
            .filter(Boolean)
            .map((u) => ({ un: u.name, id: u.id, pp: u.picture }));
        ctx.send('OFL', { list });
    }

    function askInvite(ctx, f) {
        if (checkInvite(ctx, f, 'FR')) ctx.send('FRR', {});
    }

    function invite(ctx, f) {
        if (!checkInvite(ctx, f, 'FPR')) return;
        const me = users.userById(ctx.userId);
        const request = {
            from: ctx.userId,
            to: f.rUserId,
            gt: f.gt,
            overs: f.type,
            bet: f.coins,
            expiresAt: clock.now() + game.lobby.playRequestSeconds * 1000,
        };
        pending.set(f.rUserId, request);
        sendTo(f.rUserId, 'FPRR', {
            comp: { _id: me.id, pp: me.picture, un: me.name },
            gt: String(f.gt),
            type: f.type,
            coins: f.coins,
        });
    }

    // The request `ctx` answers: the one from `from` to this player that is still pending.
    function take(ctx, from) {
        sweep();
        const request = pending.get(ctx.userId);
        if (!request || request.from !== from) return null;
        pending.delete(ctx.userId);
        return request;
    }

    function accept(ctx, f) {
        // A turn-based challenge waits for no answer: the friend's tile in the grid opens it at once.
        if (f.gt === 2) return challenge(ctx, f.rUserId, Number(f.type), Number(f.coins));
        const request = take(ctx, f.rUserId);
        if (!request) return log.info('request.drop', { code: 'AFPR', reason: 'no pending request', user: ctx.userId });
        if (balanceOf(ctx.userId) < Number(request.bet)) {
            notEnough(ctx);
            return sendTo(request.from, 'CFPRR', { cancel: true, type: request.overs });
        }
        return request.gt === 3 ? startRealTime(request) : startFriendMatch(request);
    }

    function refuse(ctx, f) {
        const request = take(ctx, f.rUserId);
        if (!request) return log.info('request.drop', { code: 'CFPR', reason: 'no pending request', user: ctx.userId });
        return sendTo(request.from, 'CFPRR', { cancel: true, type: request.overs });
    }

    // Requests that waited too long are withdrawn; the inviter is told as for a refusal.
    function sweep() {
        const now = clock.now();
        for (const [to, request] of pending) {
            if (request.expiresAt > now) continue;
            pending.delete(to);
            sendTo(request.from, 'CFPRR', { cancel: true, type: request.overs });
        }
    }

    // The inviter left (backed out, signed out): the invited player's card goes away.
    function withdrawFrom(userId) {
        for (const [to, request] of pending) {
            if (request.from !== userId) continue;
            pending.delete(to);
            sendTo(to, 'CFPRR', { cancel: false, type: request.overs });
        }
    }

    const { rUserId } = REQUEST_FIELDS;
    return {
        sweep,
        withdrawFrom,
        pendingFor: (userId) => pending.get(userId),
        handlers: {
            HSFC: {
                fields: { coins: { type: 'string', optional: true, pattern: COINS }, gt: { type: 'integer', optional: true } },
                handle: onlineFriends,
            },
            FR: { fields: REQUEST_FIELDS, handle: askInvite },
            FPR: { fields: REQUEST_FIELDS, handle: invite },
            AFPR: { fields: REQUEST_FIELDS, handle: accept },
            CFPR: { fields: { rUserId, type: { type: 'string', optional: true, pattern: OVERS }, gt: { type: 'integer', optional: true } }, handle: refuse },
        },
    };
}

module.exports = { createRequests };
