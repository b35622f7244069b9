'use strict';
// The game values of sign-in: the "config" message sent after every sign-in (robot kits, coin-box
// timers, share bonus, ads, robot tables, link targets, under the names the client reads), what a new
// account starts with, how long a session token lasts, and the identity service's time limit.

const { rules } = require('../values');

module.exports = [
    ['config.rdc', [
        ['#C62828', '0', '#FFFFFF', '#212121', '#E0AC69'],
        ['#1565C0', '0', '#FFEB3B', '#0D47A1', '#C68642'],
        ['#2E7D32', '0', '#FFFFFF', '#1B5E20', '#8D5524'],
        ['#F9A825', '0', '#1A237E', '#F57F17', '#E0AC69'],
        ['#6A1B9A', '0', '#FFFFFF', '#4A148C', '#C68642'],
    ], rules.kits],
    // Empty means this server's own storage address, https://<public host>:<port>/storage/.
    ['config.S3_URL', '', rules.any],
    ['config.COINS_COLLECT_TIMER', 3600, rules.whole],
    ['config.COINS_COLLECT_COUNT', 6, rules.whole],
    ['config.SHARE_COINS_BONUS', 100, rules.whole],
    ['config.TIME_INTERVAL_COINS', 50, rules.whole],
    ['config.SIX_PROB', 10, rules.whole],
    ['config.FBLIKE', 'https://www.facebook.com/', rules.any],
    ['config.FBShareBanner', 'https://www.facebook.com/', rules.any],
    // Empty means this server's own address followed by "more-games".
    ['config.MOREAPP_IOS', '', rules.any],
    ['config.MOREAPP_ANDROID', '', rules.any],
    // Robot batting per skill level: Early, EGood, Perfect, LGood, Late, Loft, Stroke (percent chances).
    // One draw decides both the shot and its timing: the lofted shots are the top Loft of the draws and the
    // perfectly timed ones the top Perfect. Loft above LGood makes every perfect shot, every late-good one and a
    // few early-good ones lofted: sixes and fours over the ring, and catches in the deep and the ring. Most of
    // the rest are ground strokes timed well enough to pass the ring, which he runs: about 7 runs an over, out
    // every 15 balls or so, mostly caught.
    ['config.SD_ARRAY', [
        [30, 34, 8, 16, 60, 20, 10],
        [25, 38, 9, 18, 63, 22, 15],
        [20, 42, 10, 20, 66, 24, 20],
        [15, 46, 11, 22, 69, 26, 25],
        [10, 50, 12, 24, 72, 28, 30],
    ], rules.table(7, 5)],
    // Robot bowling per skill level: no-ball, wide, yorker (percent chances).
    ['config.BD_ARRAY', [
        [20, 20, 5],
        [15, 15, 10],
        [10, 10, 15],
        [5, 5, 20],
        [2, 2, 25],
    ], rules.table(3, 5)],
    // null leaves the ad pair out of the message, and the client keeps its own values.
    ['config.ADD_FLAG', false, rules.orNull(rules.any)],
    ['config.ADD_POSSIBILITY', 2, rules.whole],

    ['newUser.coins', 5000, rules.wholeAbove0],
    ['newUser.picture', 'images/user_avatar/1.png', rules.any],
    ['newUser.kit', ['#1565C0', '0', '#FFFFFF', '#0D47A1', '#E0AC69'], rules.kit],
    ['newUser.guestNamePrefix', 'Guest', rules.any],
    // "{id}" is replaced by the user's id.
    ['newUser.referralUrl', 'https://play.google.com/store/apps/details?id=com.example.cricket&referrer={id}', rules.any],

    ['session.tokenDays', 30, rules.above0],
    // New accounts (guest or social) one address may make within the window; sign-ins to existing
    // accounts are not counted.
    ['session.newAccountsPerAddress', 5, rules.wholeAbove0],
    ['session.newAccountsWindowSeconds', 600, rules.wholeAbove0],

    ['graph.timeoutMs', 5000, rules.above0],
];
