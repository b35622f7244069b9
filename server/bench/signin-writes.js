'use strict';
// Run by hand: node bench/signin-writes.js [sign-ins]
// How long a guest sign-in's writes (a new account with its welcome coins, its token, the login
// time) hold the thread, as the server writes them (one transaction, synchronous=NORMAL, checkpoints
// in a worker), beside the same writes as three commits with synchronous=FULL and checkpoints on this
// thread. Every event of every socket waits while they run.

const fs = require('node:fs');
const path = require('node:path');

const { openDatabase } = require('../src/db');
const { openLedger } = require('../src/ledger');
const { openSessionStore } = require('../src/session/store');
const { tempDir } = require('../test-support');

const COUNT = Math.min(Number(process.argv[2]) || 2000, 20000);
const KIT = ['#fff', '0', '#fff', '#fff', '#fff'];

async function measure(label, apart) {
    const dir = tempDir();
    const database = openDatabase(path.join(dir, 'signin.db'));
    if (apart) {
        database.db.pragma('synchronous = FULL');
        database.db.pragma('wal_autocheckpoint = 1000');
    }
    const ledger = openLedger(database);
    const users = openSessionStore(database, ledger);
    const times = [];
    for (let i = 0; i < COUNT; i++) {
        const started = process.hrtime.bigint();
        const write = () => {
            const user = users.createUser({ id: `u${i}`, kind: 'guest', snoHash: `h${i}`, name: 'G', picture: 'p', kit: KIT }, 5000, 1);
            users.putSession(user.id, `t${i}`, 2);
            users.touchLogin(user.id, 3);
            return users.userById(user.id);
        };
        if (apart) write();
        else database.transaction(write)();
        times.push(Number(process.hrtime.bigint() - started) / 1e6);
    }
    await database.close();
    fs.rmSync(dir, { recursive: true, force: true });
    times.sort((a, b) => a - b);
    const at = (p) => times[Math.min(times.length - 1, Math.floor(p * times.length))].toFixed(3);
    console.log(`${label.padEnd(48)} p50 ${at(0.5)} ms  p99 ${at(0.99)} ms  max ${times[times.length - 1].toFixed(3)} ms`);
}

async function main() {
    console.log(`${COUNT} guest sign-ins' writes, time the thread is held per sign-in:`);
    await measure('three commits, synchronous=FULL, checkpoints here', true);
    await measure('as the server writes them', false);
}

main();
