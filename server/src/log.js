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

module.exports = { createLogger, createMemoryLogger, formatLine };
