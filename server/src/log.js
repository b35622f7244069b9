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

// The log of one socket's dropped or refused input, so that a flood of bad messages cannot fill the
// disk: the first occurrence of a cause (an event, the request's code and the reason) in an interval is
// logged, the others of that interval only counted; the count is logged as "<event>.repeated ... count=N"
// with the cause's next occurrence after the interval, or by flush() when the socket closes. Past MAX_CAUSES
// distinct causes the rest count as one. So one socket writes at most two lines per cause per interval.
function createDropLog({ log, clock, intervalMs, sid }) {
    const causes = new Map(); // event + code + reason -> { event, reason, since, count }

    function repeated(state) {
        if (state.count > 0) log.info(`${state.event}.repeated`, { reason: state.reason, sid, count: state.count });
        state.count = 0;
    }

    return {
        drop(reason, extra, event = 'request.drop') {
            const now = clock.now();
            const code = extra && typeof extra.code === 'string' ? extra.code : '';
            let key = `${event} ${code} ${reason}`;
            let shown = reason;
            if (!causes.has(key) && causes.size >= MAX_CAUSES) {
                key = OTHER;
                shown = OTHER;
            }
            const state = causes.get(key);
            if (state && now - state.since < intervalMs) {
                state.count++;
                return;
            }
            if (state) repeated(state);
            causes.set(key, { event: state ? state.event : event, reason: shown, since: now, count: 0 });
            log.info(event, { reason: shown, sid, ...extra });
        },
        flush() {
            for (const state of causes.values()) repeated(state);
        },
    };
}

module.exports = { createLogger, createMemoryLogger, createDropLog, formatLine };
