'use strict';
// The game values of the lobby: one row [key, default, rule] each (the rules are in ../values.js),
// e.g. ['lobby.someLimit', 10, rules.wholeAbove0]. They reach the handlers as deps.game.lobby.

const { rules } = require('../values');

module.exports = [];
