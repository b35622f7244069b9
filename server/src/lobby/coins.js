'use strict';
// Free coins decided here: the timed coin box ("MB"/"MBR", also right after sign-in), the reward values
// ("REWARDS"), rewarded videos granted by "VTC" and paid once per grant on "REWARD", the page like (once per
// account) and shares within a daily limit ("GRWD"), and referral coins ("REFBAT"). Every credit is a
// ledger movement followed by an "updateCoins" push; a claim the limits refuse credits nothing.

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
        },
    };
}

module.exports = { createCoins };
