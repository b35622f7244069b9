'use strict';
// Game values: what an operator may tune without a new build. Each domain lists its own values as
// rows [key, default, rule]: the key is "group.name" as it appears in the JSON file, the default is
// used when the file leaves it out, and the rule says what the value must be. loadValues() builds the
// nested object of every value from the rows and overlays the file (or an object), refusing keys no
// row knows, values of another kind than their default, and values their rule refuses.

const fs = require('node:fs');
const { ConfigError } = require('./settings');

function kindOf(value) {
    if (value === null) return 'null';
    if (Array.isArray(value)) return 'array';
    return typeof value;
}

// Rules: (value, at) => a complaint completing "game configuration: ...", or nothing when the value
// is fine. The kind is checked (against the default's) before any rule runs.
const rules = {
    any: () => undefined,
    above0: (v, at) => (Number.isFinite(v) && v > 0 ? undefined : `${at} must be a number above 0`),
    whole: (v, at) => (Number.isSafeInteger(v) && v >= 0 ? undefined : `${at} must be a whole number ≥ 0`),
    wholeAbove0: (v, at) => (Number.isSafeInteger(v) && v > 0 ? undefined : `${at} must be a whole number above 0`),
    seconds: (v, at) => (Number.isSafeInteger(v) && v >= 0 ? undefined : `${at} must be a whole number of seconds ≥ 0`),
    // Rows of `width` integers, at least `minRows` of them.
    table: (width, minRows) => (v, at) =>
        v.length >= minRows && v.every((row) => Array.isArray(row) && row.length === width && row.every((x) => Number.isSafeInteger(x)))
            ? undefined
            : `${at} must hold at least ${minRows} rows of ${width} integers`,
    // A kit: at least five colour texts, the second a pattern number.
    kit: (v, at) => {
        if (!Array.isArray(v) || v.length < 5 || !v.every((x) => typeof x === 'string')) return `${at} must be a kit of at least 5 texts`;
        if (!/^\d+$/.test(v[1])) return `${at}[1] must be a pattern number`;
        return undefined;
    },
    kits: (v, at) => {
        if (v.length < 1) return `${at} must hold at least one kit`;
        for (let i = 0; i < v.length; i++) {
            const complaint = rules.kit(v[i], `${at}[${i}]`);
            if (complaint) return complaint;
        }
        return undefined;
    },
    // The same rule, and null is accepted as well (null means "leave it out").
    orNull: (rule) => {
        const wrapped = (v, at) => (v === null ? undefined : rule(v, at));
        wrapped.nullable = true;
        return wrapped;
    },
};

// Checks the rows of every domain once: a group and a name, unique keys, a rule, defaults that pass
// their own rule. Returns them keyed by "group.name", in row order.
function indexRows(rows) {
    const index = new Map();
    for (const [key, value, rule] of rows) {
        if (!/^[A-Za-z_]\w*\.[A-Za-z_]\w*$/.test(key)) throw new Error(`game value ${key} must be named group.name`);
        if (index.has(key)) throw new Error(`game value ${key} is defined twice`);
        if (typeof rule !== 'function') throw new Error(`game value ${key} has no rule`);
        const complaint = rule(value, key);
        if (complaint) throw new Error(`the default of game value ${key} is refused: ${complaint}`);
        index.set(key, { value, rule });
    }
    return index;
}

function readSource(source) {
    if (typeof source === 'string' && source !== '') {
        let text;
        try {
            text = fs.readFileSync(source, 'utf8');
        } catch (err) {
            throw new ConfigError(`game configuration ${source} cannot be read: ${err.code || err.message}`);
        }
        try {
            return JSON.parse(text);
        } catch (err) {
            throw new ConfigError(`game configuration ${source} is not valid JSON: ${err.message}`);
        }
    }
    if (source && typeof source === 'object') return source;
    return {};
}

// The values as { group: { name: value } }: the rows' defaults overlaid by `source`, a JSON file name
// or an object of the same shape. Every problem is a ConfigError naming the key, never the value.
function loadValues(rows, source) {
    const index = indexRows(rows);
    const patch = readSource(source);
    if (kindOf(patch) !== 'object') throw new ConfigError('the game configuration must be a JSON object');
    const groups = new Set([...index.keys()].map((key) => key.slice(0, key.indexOf('.'))));
    for (const [group, given] of Object.entries(patch)) {
        if (!groups.has(group)) throw new ConfigError(`game configuration: unknown key ${group}`);
        if (kindOf(given) !== 'object') throw new ConfigError(`${group} must be a JSON object`);
        for (const name of Object.keys(given)) {
            if (!index.has(`${group}.${name}`)) throw new ConfigError(`game configuration: unknown key ${group}.${name}`);
        }
    }
    const out = {};
    for (const [key, { value, rule }] of index) {
        const dot = key.indexOf('.');
        const group = key.slice(0, dot);
        const name = key.slice(dot + 1);
        let chosen = structuredClone(value);
        const given = patch[group];
        if (given && Object.hasOwn(given, name)) {
            chosen = given[name];
            const want = kindOf(value);
            const got = kindOf(chosen);
            if (got !== want && !(got === 'null' && rule.nullable)) {
                throw new ConfigError(`game configuration: ${key} must be of kind ${want}, not ${got}`);
            }
            const complaint = rule(chosen, key);
            if (complaint) throw new ConfigError(`game configuration: ${complaint}`);
        }
        if (!out[group]) out[group] = {};
        out[group][name] = chosen;
    }
    return out;
}

module.exports = { rules, loadValues, kindOf };
