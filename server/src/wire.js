'use strict';
// Reading what the network sends: JSON text with a nesting and size limit checked before parsing,
// and request fields checked against a small declared shape. Failures throw WireError with a short
// reason that names the field, never its value.

const MAX_DEPTH = 32;

class WireError extends Error {
    constructor(reason) {
        super(`wire refused: ${reason}`);
        this.name = 'WireError';
        this.reason = reason;
    }
}

// Deepest nesting of objects and arrays in a JSON text, stopping as soon as `limit` is passed.
function nestingExceeds(text, limit) {
    let depth = 0;
    let inString = false;
    for (let i = 0; i < text.length; i++) {
        const c = text.charCodeAt(i);
        if (inString) {
            if (c === 0x5c) i++; // backslash: skip the escaped character
            else if (c === 0x22) inString = false;
        } else if (c === 0x22) {
            inString = true;
        } else if (c === 0x7b || c === 0x5b) {
            if (++depth > limit) return true;
        } else if (c === 0x7d || c === 0x5d) {
            depth--;
        }
    }
    return false;
}

// The same question for a value that is already parsed (socket.io hands over objects), walked
// without recursion so no input can exhaust the stack.
function valueNestingExceeds(value, limit) {
    const stack = [[value, 1]];
    while (stack.length > 0) {
        const [node, depth] = stack.pop();
        if (node === null || typeof node !== 'object') continue;
        if (depth > limit) return true;
        for (const child of Object.values(node)) {
            if (child !== null && typeof child === 'object') stack.push([child, depth + 1]);
        }
    }
    return false;
}

function isPlainObject(value) {
    return value !== null && typeof value === 'object' && !Array.isArray(value);
}

function parseJsonObject(text, { maxChars, maxDepth = MAX_DEPTH } = {}) {
    if (typeof text !== 'string') throw new WireError('not text');
    if (maxChars !== undefined && text.length > maxChars) throw new WireError('too large');
    if (nestingExceeds(text, maxDepth)) throw new WireError('nested too deeply');
    let value;
    try {
        value = JSON.parse(text);
    } catch {
        throw new WireError('not JSON');
    }
    if (!isPlainObject(value)) throw new WireError('not a JSON object');
    return value;
}

const CODE = /^[A-Za-z][A-Za-z0-9_]{0,31}$/;

// A request object {"en": code, "data": {...}}; a missing "data" counts as empty.
function readRequest(value) {
    if (!isPlainObject(value)) throw new WireError('not a JSON object');
    const code = value.en;
    if (typeof code !== 'string' || !CODE.test(code)) throw new WireError('bad code');
    const data = Object.hasOwn(value, 'data') ? value.data : {};
    if (!isPlainObject(data)) throw new WireError(`data of ${code} is not an object`);
    return { code, data };
}

// Shapes: { name: { type: 'string'|'number'|'integer'|'boolean', optional, min, max, pattern } }.
// For strings min/max bound the length, for numbers the value. Only the named fields are returned.
function readFields(data, shape) {
    const out = {};
    for (const [name, rule] of Object.entries(shape)) {
        if (!Object.hasOwn(data, name) || data[name] === undefined) {
            if (rule.optional) continue;
            throw new WireError(`missing ${name}`);
        }
        const value = data[name];
        switch (rule.type) {
            case 'string':
                if (typeof value !== 'string') throw new WireError(`${name} is not text`);
                if (rule.min !== undefined && value.length < rule.min) throw new WireError(`${name} too short`);
                if (rule.max !== undefined && value.length > rule.max) throw new WireError(`${name} too long`);
                if (rule.pattern && !rule.pattern.test(value)) throw new WireError(`${name} has a bad form`);
                break;
            case 'number':
            case 'integer':
                if (typeof value !== 'number' || !Number.isFinite(value)) throw new WireError(`${name} is not a number`);
                if (rule.type === 'integer' && !Number.isSafeInteger(value)) throw new WireError(`${name} is not an integer`);
                if (rule.min !== undefined && value < rule.min) throw new WireError(`${name} out of range`);
                if (rule.max !== undefined && value > rule.max) throw new WireError(`${name} out of range`);
                break;
            case 'boolean':
                if (typeof value !== 'boolean') throw new WireError(`${name} is not a boolean`);
                break;
            default:
                throw new Error(`unknown field type ${rule.type} for ${name}`);
        }
        out[name] = value;
    }
    return out;
}

module.exports = {
    WireError,
    MAX_DEPTH,
    nestingExceeds,
    valueNestingExceeds,
    isPlainObject,
    parseJsonObject,
    readRequest,
    readFields,
};
