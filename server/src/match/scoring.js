'use strict';
// The score of one innings, kept by the server from each ball's verdict: runs, extras, wickets, the
// ball in the over, the over in the innings, free hits, the one-bounce warnings, the run of
// consecutive wickets and the labels of the current over, the same accounting the local matches do.

const EXTRAS = ['wd', 'nb', 'none'];
const BYES = ['none', 'bye', 'legbye'];
const WICKETS = ['w', 'caught', 'lbw', 'runout', 'notout', 'none'];
const RUNS = [0, 1, 2, 3, 4, 6];

function newInnings(batting, bowling) {
    return {
        batting,
        bowling,
        score: 0,
        wicket: 0,
        over: 0,
        overball: 0,
        balls: [],
        htk: 0,
        fh: false,
        ibf: false,
        nbwr: 0,
        spinner: 0,
        done: false,
    };
}

// A verdict as a report states it; null when a value is not one the game knows.
function readVerdict(report) {
    if (!EXTRAS.includes(report.extra) || !BYES.includes(report.bye) || !WICKETS.includes(report.wkt)) return null;
    if (!RUNS.includes(report.run)) return null;
    return { extra: report.extra, bye: report.bye, run: report.run, wkt: report.wkt };
}

function sameVerdict(a, b) {
    return a.extra === b.extra && a.bye === b.bye && a.run === b.run && a.wkt === b.wkt;
}

// Wickets that end an innings: 2 in a match of fewer than 3 overs, else 10.
function wicketLimit(overs) {
    return overs < 3 ? 2 : 10;
}

// Applies one ball to `inn` and returns what "SLRR" tells of it. `target` is the score to pass in a
// chase (null in the first innings); `oneBounce` whether the ball bounced twice on the way.
function applyBall(inn, verdict, { overs, target, oneBounce }) {
    const v = { ...verdict };
    if (oneBounce) inn.nbwr += 1;
    // The umpire's second one-bounce warning of the over makes it a no-ball; only a run-out stands.
    if (oneBounce && inn.nbwr > 1) {
        v.extra = 'nb';
        if (v.wkt !== 'runout') v.wkt = 'none';
    }
    let runs = v.run;
    let tag = (v.bye === 'bye' || v.bye === 'legbye') && runs > 0 ? 'lb' : '';
    let lastOfOver = false;
    if (v.extra === 'wd' || v.extra === 'nb') {
        tag = v.extra;
        inn.score += 1;
    } else {
        inn.overball += 1;
        if (inn.overball >= 6) {
            inn.over += 1;
            inn.overball = 0;
            inn.spinner = inn.over % 2;
            inn.nbwr = 0;
            lastOfOver = true;
        }
    }
    if (v.wkt === 'w' || v.wkt === 'caught' || v.wkt === 'lbw') {
        runs = 0;
        inn.wicket += 1;
        inn.htk += 1;
        tag = 'w';
    } else if (v.wkt === 'runout') {
        inn.wicket += 1;
        inn.htk = 0;
        tag = 'w';
    } else if (v.wkt === 'none') {
        inn.htk = 0;
    }
    inn.score += runs;
    const label = tag === '' ? String(runs) : runs > 0 ? `${runs}${tag}` : tag;
    if (lastOfOver) inn.balls = [];
    else inn.balls.push(label);
    if (v.extra === 'nb') {
        inn.fh = true;
        inn.ibf = v.wkt === 'runout' ? runs % 2 === 1 : runs % 2 === 0;
    } else if (v.extra === 'none' && inn.fh) {
        inn.fh = false;
        inn.ibf = false;
    }
    inn.done =
        inn.over >= overs || inn.wicket >= wicketLimit(overs) || (target !== null && inn.score > target);
    return { verdict: v, lastOfOver: lastOfOver && overs >= 2, label };
}

// The run rate of an innings as the result card shows it.
function runRate(inn) {
    const balls = inn.over * 6 + inn.overball;
    if (balls === 0) return '0';
    return String(Math.round((inn.score * 600) / balls) / 100);
}

module.exports = { newInnings, readVerdict, sameVerdict, applyBall, runRate, EXTRAS, BYES, WICKETS, RUNS };
