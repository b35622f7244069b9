'use strict';
// The player's own switches and reports from the lobby: batting hand ("HT"), push notifications
// ("NOTIFICATION"), feedback and player reports ("FEEDBACK"), log-out ("LOGOUT"), leaving the game
// ("BCTP"), a lost local match ("OFG") and the analytics report ("TRACKREPO"), which are accepted
// and only logged. A local match's "OT" counts go to the quests (../social/quests.js).

const ID = /^[A-Za-z0-9_.-]{1,64}$/;
const text = (max, extra = {}) => ({ type: 'string', max, ...extra });

function createAccount({ users, lobbyStore, log, clock, signOut }) {
    function hand(ctx, f) {
        lobbyStore.setHand(ctx.userId, f.bat);
        ctx.send('HTR', { bat: f.bat });
    }

    function push(ctx, f) {
        lobbyStore.setPush(ctx.userId, f.flag);
        ctx.send('NOTIFICATIONR', { flag: f.flag });
    }

    function feedback(ctx, f) {
        const report = f.type === 'REPORT';
        if (report && (!f.rUserID || !users.userById(f.rUserID))) {
            return log.info('request.drop', { code: 'FEEDBACK', reason: 'report about an unknown player' });
        }
        if (f.message.trim().length < 2) return log.info('request.drop', { code: 'FEEDBACK', reason: 'empty message' });
        lobbyStore.saveFeedback(
            {
                userId: ctx.userId,
                type: f.type,
                email: f.email,
                message: f.message,
                aboutUser: report ? f.rUserID : null,
                det: f.det || '',
                at: clock.now(),
            },
            !report,
        );
        log.info('feedback.saved', { user: ctx.userId, type: f.type });
        return ctx.send('FEEDBACKR', { flag: 'true' });
    }

    // The session token is forgotten, so the device must sign in again; the socket acts for nobody.
    function logout(ctx) {
        lobbyStore.endSession(ctx.userId);
        log.info('session.logout', { user: ctx.userId, sid: ctx.id });
        signOut(ctx);
    }

    const accepted = (what) => (ctx) => log.info(what, { user: ctx.userId });

    return {
        handlers: {
            HT: { fields: { bat: { type: 'integer', min: 0, max: 1 } }, handle: hand },
            NOTIFICATION: { fields: { flag: { type: 'boolean' } }, handle: push },
            FEEDBACK: {
                fields: {
                    username: text(256, { optional: true }),
                    email: text(254, { min: 3, pattern: /^[^\s@]+@[^\s@]+\.[^\s@]+$/ }),
                    message: text(2000),
                    type: text(16, { pattern: /^(FEEDBACK|REPORT)$/ }),
                    rUserID: text(64, { optional: true, pattern: ID }),
                    det: text(16, { optional: true }),
                },
                handle: feedback,
            },
            LOGOUT: { handle: logout },
            BCTP: { handle: accepted('lobby.exit') },
            OFG: { fields: { bat: { type: 'integer', min: 0, max: 500 } }, handle: (ctx, f) => log.info('lobby.lost_local', { user: ctx.userId, overs: f.bat }) },
            TRACKREPO: {
                fields: {
                    gt: { type: 'integer', optional: true },
                    start: { type: 'integer', optional: true },
                    comp: { type: 'integer', optional: true },
                    exit: { type: 'integer', optional: true },
                },
                handle: (ctx, f) => log.info('track', { user: ctx.userId, gt: f.gt, start: f.start, comp: f.comp, exit: f.exit }),
            },
        },
    };
}

module.exports = { createAccount };
