#!/usr/bin/env node
// Runs the WebAssembly engine under node, speaking UCI on standard input and
// output as the native engine does: the module runs in a worker thread and
// reads its input from the same shared ring that the web page writes.
//
//   node tools/web/node_engine.mjs build/web/site/engine/tarnwick.js
//   node tools/web/node_engine.mjs <tarnwick.js> --expect-bench 30636377
//
// With --expect-bench it sends uci, bench and quit itself, and fails unless
// the bench total is that node count.
import { createRequire } from "node:module";
import { Worker, isMainThread, parentPort, workerData } from "node:worker_threads";
import { fileURLToPath } from "node:url";
import path from "node:path";
import readline from "node:readline";

if (isMainThread) {
    const args = process.argv.slice(2);
    const modulePath = args[0];
    const expectIndex = args.indexOf("--expect-bench");
    const expected = expectIndex >= 0 ? args[expectIndex + 1] : null;
    if (!modulePath || (expectIndex >= 0 && !/^\d+$/.test(expected ?? ""))) {
        console.error("usage: node_engine.mjs <tarnwick.js> [--expect-bench NODES]");
        process.exit(2);
    }
    const here = path.dirname(fileURLToPath(import.meta.url));
    const { LineRing } = await import(path.join(here, "../../web/site/line_ring.js"));
    const ring = new LineRing();
    const worker = new Worker(fileURLToPath(import.meta.url), {
        workerData: { module: path.resolve(modulePath), ring: ring.buffer },
    });
    const send = (line) => {
        if (!ring.flush() || !ring.write(line)) {
            const retry = setInterval(() => ring.flush() && clearInterval(retry), 5);
        }
    };
    let benchLine = null;
    worker.on("message", (text) => {
        for (const line of text.split("\n")) {
            if (line === "") continue;
            if (line.startsWith("bench total:")) benchLine = line;
            process.stdout.write(line + "\n");
        }
    });
    worker.on("error", (error) => {
        console.error("engine failed: " + (error?.stack ?? error));
        process.exitCode = 1;
    });
    worker.on("exit", (code) => {
        if (expected !== null) {
            const wanted = `bench total: nodes ${expected}`;
            if (benchLine === null || !benchLine.startsWith(wanted)) {
                console.error(`expected "${wanted}", got ${JSON.stringify(benchLine)}`);
                process.exit(1);
            }
        }
        process.exit(process.exitCode ?? code);
    });
    if (expected !== null) {
        for (const line of ["uci", "bench", "quit"]) send(line);
    } else {
        const input = readline.createInterface({ input: process.stdin });
        input.on("line", send);
        input.on("close", () => ring.close());
    }
} else {
    // The generated loader takes node 20's global fetch for a browser's and
    // would fetch its files as URLs; without it, it reads them as files.
    delete globalThis.fetch;
    const require = createRequire(import.meta.url);
    const createTarnwick = require(workerData.module);
    await createTarnwick({
        tarnwickInput: workerData.ring,
        tarnwickOutput: (text) => parentPort.postMessage(text),
        printErr: (text) => process.stderr.write(text + "\n"),
        onExit: (code) => process.exit(code),
        // The wasm and the data package lie beside the loader.
        locateFile: (file) => path.join(path.dirname(workerData.module), file),
    });
}
