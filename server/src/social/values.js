'use strict';
// The game values of the social: one row [key, default, rule] each (the rules are in ../values.js).
// They reach the handlers as deps.game.social.

const { rules } = require('../values');

const COLOUR = /^#[0-9A-Fa-f]{6}$/;
const ITEM_ID = /^[A-Za-z0-9_-]{1,32}$/;

// The kit catalogue: five categories (dress colour, pattern, pattern colour, accessory colour, skin
// colour) of items { id, code, price }; a pattern's number is its position plus one ("0" is none).
const catalogue = (v, at) => {
    if (v.length !== 5) return `${at} must hold five categories`;
    const ids = new Set();
    for (let c = 0; c < 5; c++) {
        const items = v[c];
        if (!Array.isArray(items) || items.length < 1 || items.length > 64) return `${at}[${c}] must hold 1 to 64 items`;
        for (const item of items) {
            if (!item || !ITEM_ID.test(item.id) || ids.has(item.id)) return `${at}[${c}] needs unique item ids`;
            if (!Number.isSafeInteger(item.price) || item.price < 0) return `${at}[${c}] prices must be whole numbers ≥ 0`;
            if (c !== 1 && !COLOUR.test(item.code)) return `${at}[${c}] colours must be #RRGGBB`;
            ids.add(item.id);
        }
    }
    return undefined;
};

const QUEST_KEYS = ['six', 'four', 'run', 'wkt', 'htk', 'win', 'play'];
const quests = (v, at) => {
    const ids = new Set();
    for (const quest of v) {
        if (!quest || !ITEM_ID.test(quest.id) || ids.has(quest.id)) return `${at} needs unique quest ids`;
        if (quest.type !== 'daily' && quest.type !== 'lifetime') return `${at}: ${quest.id} must be daily or lifetime`;
        if (!QUEST_KEYS.includes(quest.key)) return `${at}: ${quest.id} has an unknown key`;
        if (!Number.isSafeInteger(quest.count) || quest.count < 1) return `${at}: ${quest.id} needs a count above 0`;
        if (!Number.isSafeInteger(quest.bonus) || quest.bonus < 0) return `${at}: ${quest.id} needs a bonus ≥ 0`;
        if (typeof quest.title !== 'string' || quest.title === '') return `${at}: ${quest.id} needs a title`;
        ids.add(quest.id);
    }
    return undefined;
};

const colours = (prefix, list, priced) => list.map((code, i) => ({ id: `${prefix}${i + 1}`, code, price: i < 2 ? 0 : priced }));

module.exports = [
    ['social.catalogue', [
        colours('d', ['#1565C0', '#C62828', '#2E7D32', '#F9A825', '#6A1B9A', '#212121'], 500),
        [1, 2, 3, 4].map((n) => ({ id: `p${n}`, code: '', price: n === 1 ? 0 : 750 })),
        colours('c', ['#FFFFFF', '#FFEB3B', '#1A237E', '#000000'], 300),
        colours('a', ['#0D47A1', '#212121', '#1B5E20', '#F57F17', '#4A148C'], 300),
        colours('s', ['#E0AC69', '#C68642', '#8D5524', '#FFDBAC'], 0),
    ], catalogue],
    // The stock avatars of "AVATARR", paths under the storage address.
    ['social.avatars', ['images/user_avatar/1.png', 'images/user_avatar/2.png', 'images/user_avatar/3.png',
        'images/user_avatar/4.png', 'images/user_avatar/5.png', 'images/user_avatar/6.png'],
    (v, at) => (v.length > 0 && v.every((x) => typeof x === 'string' && /^[A-Za-z0-9_/.-]{1,200}$/.test(x) && !x.includes('..'))
        ? undefined : `${at} must hold storage paths`)],
    // The longest text of one chat message and the lengths of a name.
    ['social.maxMessageChars', 500, rules.wholeAbove0],
    ['social.nameMin', 4, rules.wholeAbove0],
    ['social.nameMax', 10, rules.wholeAbove0],
    // The most rows any list sends, and the most messages of one conversation.
    ['social.listMax', 50, rules.wholeAbove0],
    ['social.historyMax', 50, rules.wholeAbove0],
    // The global leaderboard's length.
    ['social.boardMax', 50, rules.wholeAbove0],
    // The photo upload: the largest file and picture side.
    ['social.uploadMaxBytes', 1024 * 1024, rules.wholeAbove0],
    ['social.uploadMaxSide', 2048, rules.wholeAbove0],
    ['social.quests', [
        { id: 'd-six', type: 'daily', title: 'Hit 3 sixes', key: 'six', count: 3, bonus: 100 },
        { id: 'd-four', type: 'daily', title: 'Hit 5 fours', key: 'four', count: 5, bonus: 100 },
        { id: 'd-run', type: 'daily', title: 'Score 50 runs', key: 'run', count: 50, bonus: 150 },
        { id: 'd-wkt', type: 'daily', title: 'Take 3 wickets', key: 'wkt', count: 3, bonus: 150 },
        { id: 'l-run', type: 'lifetime', title: 'Score 1000 runs', key: 'run', count: 1000, bonus: 2000 },
        { id: 'l-six', type: 'lifetime', title: 'Hit 100 sixes', key: 'six', count: 100, bonus: 2000 },
        { id: 'l-win', type: 'lifetime', title: 'Win 25 matches', key: 'win', count: 25, bonus: 2500 },
        { id: 'l-htk', type: 'lifetime', title: 'Take a hat-trick', key: 'htk', count: 1, bonus: 1000 },
    ], quests],
    // Challenges: the overs offered, days before an unplayed challenge expires, how many may wait.
    ['social.challengeOvers', [1, 3], (v, at) => (v.length > 0 && v.every((x) => Number.isSafeInteger(x) && x > 0 && x <= 20) ? undefined : `${at} must hold overs`)],
    ['social.challengeDays', 3, rules.wholeAbove0],
    ['social.challengeBallMs', 15000, rules.wholeAbove0],
    ['social.challengeFirstBallMs', 12000, rules.whole],
];

module.exports.QUEST_KEYS = QUEST_KEYS;
