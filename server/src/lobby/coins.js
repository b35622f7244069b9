'use strict';
// Free coins decided here: the timed coin box ("MB"/"MBR", also right after sign-in), the reward values
// ("REWARDS"), rewarded videos granted by "VTC" and paid once per grant on "REWARD", the page like (once per
// account) and shares within a daily limit ("GRWD"), referral coins ("REFBAT") and the bonus for each
// social-network friend invited ("IF"). Every credit is a ledger movement followed by an "updateCoins"
// push; a claim the limits refuse credits nothing.

const { isPlainObject, parseJsonObject, WireError } = require('../wire');

const INVITED_ID = /^[A-Za-z0-9_.-]{1,64}$/;

// The invited ids of an "IF" report, or the reason it is malformed. The header sends the social SDK's
// raw result text (a JSON object whose "to" is a text of ids or a list of them), the invitation window
// an object {"to": the ids of all its dialogs}. Ids are parted by commas or spaces; an older window
// joined its dialogs' texts with nothing between them, which reads as the same list with one id fused.
function readInvited(res) {
    let result = res;
    if (typeof res === 'string') {
        try {
            result = parseJsonObject(res);
        } catch (err) {
            if (err instanceof WireError) return { reason: `res ${err.reason}` };
            throw err;
        }
    }
    if (!isPlainObject(result)) return { reason: 'res is not an object' };
    const to = result.to;
    let ids;
    if (typeof to === 'string') ids = to.split(/[\s,]+/).filter((id) => id !== '');
    else if (Array.isArray(to) && to.every((id) => typeof id === 'string')) ids = to.map((id) => id.trim());
    else return { reason: 'to is not a list of ids' };
    if (ids.length === 0) return { reason: 'no invited id' };
    if (!ids.every((id) => INVITED_ID.test(id))) return { reason: 'invited id has a bad form' };
    return { ids: [...new Set(ids)] };
}

function createCoins({ lobbyStore, game, log, clock }) {
    const values = () => game.lobby;
    const period = () => game.config.COINS_COLLECT_TIMER * 1000;
    const boxAmount = () => game.config.COINS_COLLECT_COUNT * game.config.TIME_INTERVAL_COINS;

    function pushCoins(ctx, balance) {
        ctx.send('updateCoins', { coins: balance });
    }

    function sendBox(ctx) {
        const now = clock.now();
        const readyAt = lobbyStore.boxReadyAt(ctx.userId, period(), now);
        ctx.send('MBR', { time: Math.max(0, Math.ceil((readyAt - now) / 1000)), coins: boxAmount() });
    }

    function collectBox(ctx) {
        const balance = lobbyStore.collectBox(ctx.userId, boxAmount(), period(), clock.now());
        if (balance === null) log.info('coins.box_early', { user: ctx.userId });
        sendBox(ctx);
        if (balance !== null) pushCoins(ctx, balance);
    }

    function shareReward(userId) {
        const left = lobbyStore.claimsToday(userId, 'share', clock.now()) < values().sharesPerDay;
        return left ? values().shareReward : 0;
    }

    function rewardValues(ctx) {
        ctx.send('REWARDSR', {
            video: String(values().videoReward),
            like: String(values().likeReward),
            share: String(shareReward(ctx.userId)),
            invite: String(game.config.SHARE_COINS_BONUS),
        });
    }

    function videoToken(ctx) {
        const granted = lobbyStore.grantVideo(ctx.userId, values().videosPerDay, clock.now());
        ctx.send('VTCR', { flag: granted ? 'true' : 'false' });
    }

    // The client reports its device's running total; only an outstanding grant is paid, at the set amount.
    function videoWatched(ctx) {
        const balance = lobbyStore.payVideo(ctx.userId, values().videoReward, clock.now());
        if (balance === null) return log.info('coins.video_without_grant', { user: ctx.userId });
        return pushCoins(ctx, balance);
    }

    function claimReward(ctx, f) {
        const now = clock.now();
        if (f.type === 'like') {
            const balance = lobbyStore.claimLike(ctx.userId, values().likeReward, now);
            ctx.send('GRWDR', { type: 'like', fblike: true });
            if (balance !== null) pushCoins(ctx, balance);
            return;
        }
        const balance = lobbyStore.claimDaily(ctx.userId, 'share', values().sharesPerDay, values().shareReward, now);
        ctx.send('GRWDR', { type: 'share' });
        if (balance !== null) pushCoins(ctx, balance);
    }

    function referralCoins(ctx) {
        const { paid, balance } = lobbyStore.payReferral(ctx.userId, clock.now());
        ctx.send('REFBATR', { inf: paid });
        if (balance !== null) pushCoins(ctx, balance);
    }

    // The report's "ID" is not read: the bonus goes to the signed-in player.
    function invited(ctx, f, data) {
        const { ids, reason } = readInvited(data.res);
        if (!ids) return log.info('request.drop', { code: 'IF', reason, sid: ctx.id });
        const bonus = game.config.SHARE_COINS_BONUS;
        const { paid, balance } = lobbyStore.payInvites(ctx.userId, ids, bonus, values().invitesPerDay, clock.now());
        log.info('coins.invite', { user: ctx.userId, invited: ids.length, paid });
        if (balance !== null) pushCoins(ctx, balance);
        return undefined;
    }

    return {
        sendBox,
        handlers: {
            MB: {
                fields: { reset: { type: 'boolean', optional: true }, res: { type: 'string', optional: true, max: 16 } },
                handle: collectBox,
            },
            REWARDS: { handle: rewardValues },
            VTC: { handle: videoToken },
            REWARD: { fields: { coin: { type: 'integer', optional: true, min: 0 } }, handle: videoWatched },
            GRWD: { fields: { type: { type: 'string', pattern: /^(like|share)$/ } }, handle: claimReward },
            REFBAT: { handle: referralCoins },
            IF: { handle: invited },
        },
    };
}

module.exports = { createCoins };
