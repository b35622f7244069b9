'use strict';
// The game values of the social: one row [key, default, rule] each (the rules are in ../values.js),
// e.g. ['social.someLimit', 10, rules.wholeAbove0]. They reach the handlers as deps.game.social.

const { rules } = require('../values');

module.exports = [];
