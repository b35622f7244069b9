'use strict';
// How many new accounts one address may make: at most `perAddress` within any `windowMs`. Addresses
// are counted as IPv4 addresses or, for IPv6, as their /64 network (what one subscriber usually holds).
// Memory stays bounded: an address keeps at most `perAddress` times, and idle ones are swept out.

function addressKey(address) {
    if (typeof address !== 'string' || address === '') return 'unknown';
    const plain = address.startsWith('::ffff:') && address.includes('.') ? address.slice(7) : address;
    if (!plain.includes(':')) return plain;
    const [head, tail] = plain.split('::');
    const groups = head === '' ? [] : head.split(':');
    if (tail !== undefined) {
        const rest = tail === '' ? [] : tail.split(':');
        while (groups.length + rest.length < 8) groups.push('0');
        groups.push(...rest);
    }
    return groups.slice(0, 4).map((g) => (parseInt(g, 16) || 0).toString(16)).join(':');
}

function createAccountLimit({ perAddress, windowMs, clock }) {
    const made = new Map(); // address key -> times of its latest new accounts, oldest first
    let sweepAt = 1024;

    function sweep(now) {
        for (const [key, times] of made) if (now - times[times.length - 1] >= windowMs) made.delete(key);
        sweepAt = Math.max(1024, made.size * 2);
    }

    // Counts one new account for `address` when the limit allows it; false when it does not.
    return function allow(address) {
        const now = clock.now();
        if (made.size >= sweepAt) sweep(now);
        const key = addressKey(address);
        const times = (made.get(key) || []).filter((t) => now - t < windowMs);
        if (times.length >= perAddress) {
            made.set(key, times);
            return false;
        }
        times.push(now);
        made.set(key, times);
        return true;
    };
}

module.exports = { addressKey, createAccountLimit };
