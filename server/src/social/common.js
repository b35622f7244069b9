'use strict';
// What the social handlers share: the shape of a user id in a request, the one log line of a refused
// request, and a player as the list rows show him.

const USER_ID = /^[A-Za-z0-9_.-]{1,64}$/;
const target = { rUserId: { type: 'string', pattern: USER_ID } };

// A refused request ends its handler with this one line (no text of the request in it).
const refuser = (log) => (ctx, code, reason) => {
    log.info('request.drop', { code, reason, sid: ctx.id });
};

// The other player a request names: an existing account that is not the sender; null otherwise.
function otherUser(users, ctx, id) {
    if (id === ctx.userId) return null;
    return users.userById(id) || null;
}

// A list row: id, picture, name and the runs and wickets the friends lists show.
const rowOf = (u, online) => ({
    _id: u.id,
    pp: u.picture,
    un: u.name,
    result: { run: String(u.runs), wic: String(u.wickets) },
    ...(online === undefined ? {} : { _io: online ? 1 : 0 }),
});

// A list of `min` to `max` texts of at most `chars` characters each, or null.
function textList(value, min, max, chars) {
    if (!Array.isArray(value) || value.length < min || value.length > max) return null;
    return value.every((x) => typeof x === 'string' && x.length <= chars) ? value : null;
}

module.exports = { USER_ID, target, refuser, otherUser, rowOf, textList };
