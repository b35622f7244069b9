'use strict';
// The lobby's game values (overridable under "lobby" in the game configuration file): what each free-coin
// way pays, how often a reward may be claimed per day, how long a friend's play request waits for its
// answer, and the more-games list served at /more-games.

function lobbyDefaults() {
    return {
        rewards: { video: 50, like: 100, share: 100 },
        // Claims per user and UTC day; a claim beyond the limit credits nothing.
        videosPerDay: 5,
        sharesPerDay: 1,
        // A play request nobody answered is withdrawn after this many seconds (the cards show 8 s in the
        // lobby, 10 s in a match, and the dashboard may accept a few seconds after a match was left).
        playRequestSeconds: 20,
        // Maker's other games; "i" without a scheme is a picture under this server's storage address.
        moreGames: [
            { n: 'Street Football', i: 'more-games/football.png', pn: 'com.example.football' },
            { n: 'Table Tennis Pro', i: 'more-games/tennis.png', pn: 'com.example.tabletennis' },
            { n: 'Carrom Clash', i: 'more-games/carrom.png', pn: 'com.example.carrom' },
        ],
    };
}

module.exports = { lobbyDefaults };
