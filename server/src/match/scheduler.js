'use strict';
// Timers on the server's clock. Each `after(ms, fn)` is due at clock.now() + ms; `tick()` runs every
// timer that is due, in order of due time. With the real clock a host timer calls tick() when the
// earliest one falls due; a clock that is moved by hand (a test's frozen clock, with an `onAdvance`
// list) calls tick() each time it moves, so no test waits for real time.

function createScheduler({ clock, log, realTimers = true }) {
    let timers = [];
    let seq = 0;
    let host = null;
    let closed = false;

    function arm() {
        if (!realTimers || closed) return;
        if (host) clearTimeout(host);
        host = null;
        if (timers.length === 0) return;
        const wait = Math.max(0, Math.min(timers[0].at - clock.now(), 2 ** 31 - 1));
        host = setTimeout(() => {
            host = null;
            tick();
        }, wait);
        host.unref();
    }

    function after(ms, fn) {
        const timer = { at: clock.now() + Math.max(0, ms), seq: seq++, fn, done: false };
        // Sorted by due time, then by creation; lists stay short (a few timers per table).
        let i = timers.length;
        while (i > 0 && (timers[i - 1].at > timer.at || (timers[i - 1].at === timer.at && timers[i - 1].seq > timer.seq))) i--;
        timers.splice(i, 0, timer);
        if (i === 0) arm();
        return {
            cancel() {
                if (timer.done) return;
                timer.done = true;
                timers = timers.filter((t) => t !== timer);
            },
            get at() {
                return timer.at;
            },
        };
    }

    function tick() {
        const now = clock.now();
        while (timers.length > 0 && timers[0].at <= now && !closed) {
            const timer = timers.shift();
            timer.done = true;
            try {
                timer.fn();
            } catch (err) {
                log.error('timer.fail', { error: err && err.name, detail: err && err.message });
            }
        }
        arm();
    }

    if (Array.isArray(clock.onAdvance)) clock.onAdvance.push(tick);

    function close() {
        closed = true;
        const i = Array.isArray(clock.onAdvance) ? clock.onAdvance.indexOf(tick) : -1;
        if (i >= 0) clock.onAdvance.splice(i, 1);
        if (host) clearTimeout(host);
        timers = [];
    }

    return { after, tick, close, pending: () => timers.length };
}

module.exports = { createScheduler };
