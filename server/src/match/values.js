'use strict';
// The game values of the match: one row [key, default, rule] each (the rules are in ../values.js),
// e.g. ['match.someLimit', 10, rules.wholeAbove0]. They reach the handlers as deps.game.match.

const { rules } = require('../values');

module.exports = [];
