'use strict';
// Checks a social access token with the configured graph address before an account is bound to it:
// the token must belong to our app ("oauth/access_token_info" with our client id) and to the account
// the client names ("me" must answer that id). Refusals and outages are told apart so the caller can
// log them; neither ever binds an account.

const https = require('node:https');
const { parseJsonObject } = require('../wire');

const MAX_REPLY = 64 * 1024;

class GraphError extends Error {
    // kind: 'refused' (the service said no, or the answer does not fit) or 'unavailable'
    constructor(kind, reason) {
        super(`identity check ${kind}: ${reason}`);
        this.name = 'GraphError';
        this.kind = kind;
        this.reason = reason;
    }
}

function getJson(url, { ca, timeoutMs }) {
    return new Promise((resolve, reject) => {
        const request = { ca, agent: false, timeout: timeoutMs, headers: { accept: 'application/json' } };
        const req = https.get(url, request, (res) => {
            const chunks = [];
            let size = 0;
            res.on('data', (chunk) => {
                size += chunk.length;
                if (size > MAX_REPLY) {
                    req.destroy();
                    reject(new GraphError('refused', 'reply too large'));
                } else {
                    chunks.push(chunk);
                }
            });
            res.on('end', () => {
                if (size > MAX_REPLY) return;
                if (res.statusCode >= 500) return reject(new GraphError('unavailable', `status ${res.statusCode}`));
                if (res.statusCode !== 200) return reject(new GraphError('refused', `status ${res.statusCode}`));
                try {
                    resolve(parseJsonObject(Buffer.concat(chunks).toString('utf8'), { maxChars: MAX_REPLY }));
                } catch (err) {
                    reject(new GraphError('refused', err.reason || 'unreadable reply'));
                }
            });
            res.on('error', () => reject(new GraphError('unavailable', 'reply broken off')));
        });
        req.on('timeout', () => req.destroy(new GraphError('unavailable', 'timed out')));
        req.on('error', (err) => reject(err instanceof GraphError ? err : new GraphError('unavailable', err.code || 'no connection')));
    });
}

// graphUrl: the service's base address ending in "/"; ca: certificates to trust for it (or the
// system's when undefined). Returns null when no address is configured.
function createGraphClient({ graphUrl, ca, socialAppId, timeoutMs }) {
    if (!graphUrl) return null;
    const options = { ca, timeoutMs };

    // Resolves to { id, name } of the account the token belongs to, when that is `claimedId`.
    async function verify(accessToken, claimedId) {
        const info = new URL('oauth/access_token_info', graphUrl);
        info.searchParams.set('client_id', socialAppId);
        info.searchParams.set('access_token', accessToken);
        await getJson(info, options);

        const me = new URL('me', graphUrl);
        me.searchParams.set('fields', 'id,name');
        me.searchParams.set('access_token', accessToken);
        const account = await getJson(me, options);
        if (typeof account.id !== 'string' || account.id !== claimedId) throw new GraphError('refused', 'token of another account');
        const name = typeof account.name === 'string' ? account.name.slice(0, 64) : '';
        return { id: account.id, name };
    }

    return { verify };
}

module.exports = { createGraphClient, GraphError };
