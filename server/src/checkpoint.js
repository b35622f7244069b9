'use strict';
// A worker thread that moves the database's write-ahead log into the main file every so often
// (PASSIVE: it never waits for or blocks a writer), so that the disk waits of a checkpoint stop this
// thread and never the server's event loop. On "stop" it closes its connection (a last checkpoint)
// and ends.

const { parentPort, workerData } = require('node:worker_threads');
const Database = require('better-sqlite3');

let db = null;
try {
    // Never makes a file: when the server's is gone already (closed and removed), there is nothing to do.
    db = new Database(workerData.file, { fileMustExist: true });
    db.pragma('busy_timeout = 2000');
} catch {
    db = null;
}
const timer = db
    ? setInterval(() => {
          try {
              db.pragma('wal_checkpoint(PASSIVE)');
          } catch {
              // busy: the next round tries again
          }
      }, workerData.intervalMs)
    : null;

parentPort.on('message', (message) => {
    if (message !== 'stop') return;
    clearInterval(timer);
    try {
        if (db) db.close();
    } catch {
        // already unusable: the server's own connection had closed the file cleanly
    } finally {
        parentPort.close();
    }
});
if (!db) parentPort.close();
