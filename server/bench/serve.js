'use strict';
// The server side of bench/throughput.js: node bench/serve.js game|echo DIR CERT KEY
// Listens on 127.0.0.1 with an ephemeral port, prints {"port": N} on one line, runs until killed.
// Each line "usage" on its standard input is answered with {"cpuMs": N}, the processor time it used.

const fs = require('node:fs');
const https = require('node:https');
const readline = require('node:readline');
const { Server } = require('socket.io');

const { startBenchGameServer } = require('./gameServer');

function answerUsage() {
    readline.createInterface({ input: process.stdin }).on('line', (line) => {
        if (line.trim() !== 'usage') return;
        const { user, system } = process.cpuUsage();
        console.log(JSON.stringify({ cpuMs: (user + system) / 1000 }));
    });
}

async function main() {
    const [mode, dir, cert, key] = process.argv.slice(2);
    answerUsage();
    process.once('SIGTERM', () => process.exit(0));
    if (mode === 'echo') {
        const server = https.createServer({ cert: fs.readFileSync(cert), key: fs.readFileSync(key) });
        const ioServer = new Server(server, { transports: ['websocket'], serveClient: false });
        ioServer.on('connection', (socket) => socket.on('ping', () => socket.emit('pong', {})));
        server.listen(0, '127.0.0.1', () => console.log(JSON.stringify({ port: server.address().port })));
        return;
    }
    const server = await startBenchGameServer({ dir, cert, key, dbName: 'bench.db', deployed: process.env.BENCH_AS_DEPLOYED === '1' });
    console.log(JSON.stringify({ port: server.port }));
}

main();
