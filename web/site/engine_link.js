// The page's side of the engine: a Web Worker running the WebAssembly engine,
// spoken to in UCI lines. Lines go through a ring in shared memory, which the
// engine reads even in the middle of a search (so `stop` and `isready` reach
// it); its lines come back as messages.
import { LineRing } from "./line_ring.js";

export class EngineLink {
    // onLine(line) for every line of the engine; onState(state, detail) when
    // it goes "starting" -> "ready", or "dead" (detail: why).
    constructor({ onLine, onState }) {
        this.onLine = onLine;
        this.onState = onState;
        this.state = "stopped";
        this.worker = null;
        this.flushTimer = null;
    }

    start() {
        if (!self.crossOriginIsolated) {
            this.setState(
                "dead",
                "this page must be served cross-origin isolated (COOP/COEP headers) for the engine to run; " +
                    "serve it with tools/web/serve.py",
            );
            return;
        }
        this.ring = new LineRing();
        this.startedAt = performance.now();
        const worker = new Worker("engine-worker.js");
        this.worker = worker;
        worker.onmessage = (event) => this.receive(worker, event.data);
        worker.onerror = (event) => {
            event.preventDefault();
            this.die(worker, event.message || "the engine's worker failed");
        };
        worker.postMessage({ ring: this.ring.buffer });
        this.setState("starting");
        this.send("uci");
    }

    restart() {
        this.stop();
        this.start();
    }

    stop() {
        if (this.worker) this.worker.terminate();
        this.worker = null;
        clearInterval(this.flushTimer);
        this.flushTimer = null;
        this.state = "stopped";
    }

    send(line) {
        if (!this.worker) return;
        if (this.ring.write(line) || this.flushTimer) return;
        // The ring is full: the engine reads it again soon.
        this.flushTimer = setInterval(() => {
            if (this.ring.flush()) {
                clearInterval(this.flushTimer);
                this.flushTimer = null;
            }
        }, 10);
    }

    receive(worker, message) {
        if (worker !== this.worker) return;
        if (message.type === "output") {
            for (const line of message.text.split("\n")) {
                const text = line.trim();
                if (text === "") continue;
                if (this.state === "starting" && text === "uciok") this.send("isready");
                if (this.state === "starting" && text === "readyok") {
                    this.readyAfter = performance.now() - this.startedAt;
                    this.setState("ready");
                    continue;
                }
                this.onLine(text);
            }
        } else if (message.type === "exit") {
            this.die(worker, `the engine ended (exit status ${message.code})`);
        } else if (message.type === "abort") {
            this.die(worker, `the engine failed: ${message.what}`);
        } else if (message.type === "log") {
            console.warn("engine:", message.text);
        }
    }

    die(worker, why) {
        if (worker !== this.worker) return;
        this.stop();
        this.setState("dead", why);
    }

    setState(state, detail) {
        this.state = state;
        this.onState(state, detail);
    }
}
