// The engine's input: a ring of bytes in shared memory that this side writes
// and the engine reads while it runs (its worker is busy during a search and
// would not see messages). Head: four 32-bit words, bytes written so far and
// bytes read so far (both modulo 2^32), a flag for the end of input, and a
// spare; the ring's bytes follow. A line that does not fit waits here until
// the engine has read enough.
export const RING_BYTES = 1 << 16;

export class LineRing {
    constructor(buffer = new SharedArrayBuffer(16 + RING_BYTES)) {
        this.buffer = buffer;
        this.head = new Int32Array(buffer, 0, 4);
        this.bytes = new Uint8Array(buffer, 16);
        this.waiting = new Uint8Array(0);
        this.encoder = new TextEncoder();
    }

    // Queues `text` and a line feed; true when all of it is in the ring.
    write(text) {
        const line = this.encoder.encode(text + "\n");
        const joined = new Uint8Array(this.waiting.length + line.length);
        joined.set(this.waiting);
        joined.set(line, this.waiting.length);
        this.waiting = joined;
        return this.flush();
    }

    // Moves what fits of the queued bytes into the ring; true when none wait.
    flush() {
        const written = Atomics.load(this.head, 0) >>> 0;
        const read = Atomics.load(this.head, 1) >>> 0;
        const room = this.bytes.length - ((written - read) >>> 0);
        const n = Math.min(room, this.waiting.length);
        for (let i = 0; i < n; ++i) this.bytes[(written + i) % this.bytes.length] = this.waiting[i];
        this.waiting = this.waiting.subarray(n);
        if (n > 0) {
            Atomics.store(this.head, 0, (written + n) | 0);
            Atomics.notify(this.head, 0);
        }
        return this.waiting.length === 0;
    }

    // Ends the input: the engine reads what is left, then sees the end.
    close() {
        Atomics.store(this.head, 2, 1);
        Atomics.notify(this.head, 0);
    }
}
