'use strict';
// Every game value of the server, gathered from the domains' rows: loadGame() gives the defaults
// overlaid by the JSON file of CRICKET_CONFIG (or an object of the same shape, in tests).

const { loadValues } = require('./values');

const ROWS = [
    ...require('./http').values,
    ...require('./link').values,
    ...require('./session/values'),
    ...require('./lobby/values'),
    ...require('./match/values'),
    ...require('./social/values'),
];

const loadGame = (source) => loadValues(ROWS, source);
const defaultGame = () => loadValues(ROWS, {});

module.exports = { loadGame, defaultGame, ROWS };
