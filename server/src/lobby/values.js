'use strict';
// The game values of the lobby: one row [key, default, rule] each (the rules are in ../values.js). They
// reach the handlers as deps.game.lobby: what each free-coin way pays, how often a reward may be claimed
// (and how many invited friends are paid) per UTC day, how long a friend's play request waits for its
// answer, and the more-games list served at /more-games ("i" without a scheme is a picture under this
// server's storage address).

const { rules } = require('../values');

const text = (v) => typeof v === 'string' && v.length > 0 && v.length <= 512;
const games = (v, at) =>
    v.every((g) => g !== null && typeof g === 'object' && text(g.n) && text(g.i) && text(g.pn))
        ? undefined
        : `${at} entries need the texts "n", "i" and "pn"`;

module.exports = [
    ['lobby.videoReward', 50, rules.whole],
    ['lobby.likeReward', 100, rules.whole],
    ['lobby.shareReward', 100, rules.whole],
    // Claims per user and UTC day; a claim beyond the limit credits nothing.
    ['lobby.videosPerDay', 5, rules.whole],
    ['lobby.sharesPerDay', 1, rules.whole],
    // Invited friends paid per UTC day (each friend once per player, at the "config" bonus per friend).
    ['lobby.invitesPerDay', 50, rules.whole],
    // The cards show 8 s in the lobby and 10 s in a match, and the dashboard may accept a few seconds
    // after a match was left.
    ['lobby.playRequestSeconds', 20, rules.wholeAbove0],
    [
        'lobby.moreGames',
        [
            { n: 'Street Football', i: 'more-games/football.png', pn: 'com.example.football' },
            { n: 'Table Tennis Pro', i: 'more-games/tennis.png', pn: 'com.example.tabletennis' },
            { n: 'Carrom Clash', i: 'more-games/carrom.png', pn: 'com.example.carrom' },
        ],
        games,
    ],
];
