'use strict';
// One-line logs. Callers pass an event name and a few plain fields; they never pass keys, tokens or
// message text, and values are cut short and stripped of line breaks so one event stays one line.

const MAX_VALUE = 80;

function formatValue(value) {
    let text = typeof value === 'string' ? value : String(value);
    text = text.replace(/[\r\n\t]/g, ' ');
    if (text.length > MAX_VALUE) text = text.slice(0, MAX_VALUE) + '…';
    return /[\s="]/.test(text) ? JSON.stringify(text) : text;
}

function formatLine(level, event, fields) {
    const parts = [new Date().toISOString(), level, event];
    for (const [name, value] of Object.entries(fields || {})) {
        if (value === undefined) continue;
        parts.push(`${name}=${formatValue(value)}`);
    }
    return parts.join(' ');
}

// sink(line) receives each finished line; the default writes to stderr.
function createLogger(sink = (line) => process.stderr.write(line + '\n')) {
    const write = (level) => (event, fields) => {
        sink(formatLine(level, event, fields));
    };
    return { info: write('info'), warn: write('warn'), error: write('error') };
}

// A logger that keeps its lines in memory, for tests that read what was logged.
function createMemoryLogger() {
    const lines = [];
    const logger = createLogger((line) => lines.push(line));
    logger.lines = lines;
    return logger;
}

const MAX_CAUSES = 16;
const OTHER = 'other causes';

// The log of one socket's dropped input, so that a flood of bad messages cannot fill the disk: the
// first drop of a cause (its reason) in an interval is logged as "request.drop", the others of that
// interval only counted; the count is logged as "request.drop.repeated ... count=N" with the cause's
// next drop after the interval, or by flush() when the socket closes. Past MAX_CAUSES distinct causes
// the rest count as one. So one socket writes at most two lines per cause per interval.
function createDropLog({ log, clock, intervalMs, sid }) {
    const causes = new Map(); // reason -> { since, count }

    function repeated(reason, state) {
        if (state.count > 0) log.info('request.drop.repeated', { reason, sid, count: state.count });
        state.count = 0;
    }

    return {
        drop(reason, extra) {
            const now = clock.now();
            let cause = reason;
            if (!causes.has(cause) && causes.size >= MAX_CAUSES) cause = OTHER;
            const state = causes.get(cause);
            if (state && now - state.since < intervalMs) {
                state.count++;
                return;
            }
            if (state) repeated(cause, state);
            causes.set(cause, { since: now, count: 0 });
            log.info('request.drop', { reason: cause, sid, ...extra });
        },
        flush() {
            for (const [reason, state] of causes) repeated(reason, state);
        },
    };
}

module.exports = { createLogger, createMemoryLogger, createDropLog, formatLine };
