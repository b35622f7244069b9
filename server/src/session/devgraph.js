'use strict';
// DEVELOPMENT ONLY, off unless CRICKET_DEV_GRAPH is set: a tiny stand-in for the social identity
// service under /dev-graph/, so the social sign-in can be tried without the internet. A token is
// "dev-" followed by a handle of 1-40 letters, digits, "_", "." or "-"; each handle is one made-up
// account whose id is derived from the token. It answers only the two calls the game makes.

const crypto = require('node:crypto');

const PREFIX = '/dev-graph/';
const TOKEN = /^dev-([A-Za-z0-9_.-]{1,40})$/;

function accountOf(token) {
    const m = typeof token === 'string' ? TOKEN.exec(token) : null;
    if (!m) return null;
    const digits = BigInt('0x' + crypto.createHash('sha256').update(`dev-graph:${token}`).digest('hex').slice(0, 15));
    const handle = m[1];
    return {
        id: '9' + (digits % 10n ** 14n).toString().padStart(14, '0'),
        name: `Dev ${handle}`,
        email: `${handle.toLowerCase()}@dev.invalid`,
    };
}

const REFUSED = { error: { message: 'Invalid OAuth access token.', type: 'OAuthException', code: 190 } };

// Answers a request under /dev-graph/ as { status, body }, or null when the path is not its own.
function createDevGraph({ socialAppId }) {
    return function answer(url) {
        if (!url.pathname.startsWith(PREFIX)) return null;
        const route = url.pathname.slice(PREFIX.length);
        const account = accountOf(url.searchParams.get('access_token'));
        if (route === 'me') {
            if (!account) return { status: 400, body: REFUSED };
            const fields = (url.searchParams.get('fields') || 'id,name').split(',');
            const body = {};
            for (const field of ['id', 'name', 'email']) if (fields.includes(field)) body[field] = account[field];
            return { status: 200, body };
        }
        if (route === 'oauth/access_token_info') {
            const appOk = !socialAppId || url.searchParams.get('client_id') === socialAppId;
            if (!account || !appOk) return { status: 400, body: REFUSED };
            return { status: 200, body: { access_token: url.searchParams.get('access_token'), token_type: 'bearer', expires_in: 5184000 } };
        }
        return { status: 404, body: { error: { message: 'Unknown path', type: 'GraphMethodException', code: 803 } } };
    };
}

module.exports = { createDevGraph, accountOf };
