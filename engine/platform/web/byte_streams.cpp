#include "platform/byte_streams.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>

// In a browser the engine runs in a Web Worker, whose own event loop is
// blocked while a command or a search runs, so messages posted to it would
// not arrive until the search had ended. The page writes its lines instead
// into a ring of bytes in shared memory (Module.tarnwickInput, a
// SharedArrayBuffer), which the engine reads directly: the search sees
// `stop` as soon as it is written, and a read with nothing to take sleeps in
// Atomics.wait until the page writes. The ring's head is four 32-bit words:
// bytes written so far, bytes read so far (both counted modulo 2^32), and a
// flag set when the page closes the input; the bytes follow.
//
// Output goes line by line to Module.tarnwickOutput, which posts it to the
// page. Node runs the same module in a worker thread with the same ring.

// clang-format off
EM_JS(int, tw_input_ready, (), {
    const ring = Module["tarnwickInput"];
    if (!ring) return 1;
    const head = new Int32Array(ring, 0, 4);
    return (Atomics.load(head, 0) !== Atomics.load(head, 1) || Atomics.load(head, 2) !== 0) ? 1 : 0;
});

EM_JS(int, tw_input_read, (char* buffer, int size), {
    const ring = Module["tarnwickInput"];
    if (!ring) return 0;
    const head = new Int32Array(ring, 0, 4);
    const bytes = new Uint8Array(ring, 16);
    for (;;) {
        const written = Atomics.load(head, 0) >>> 0;
        const read = Atomics.load(head, 1) >>> 0;
        const waiting = (written - read) >>> 0;
        if (waiting > 0) {
            const n = Math.min(waiting, size);
            for (let i = 0; i < n; ++i) HEAPU8[buffer + i] = bytes[(read + i) % bytes.length];
            Atomics.store(head, 1, (read + n) | 0);
            return n;
        }
        if (Atomics.load(head, 2) !== 0) return 0;
        Atomics.wait(head, 0, written | 0);
    }
});

EM_JS(void, tw_output_write, (const char* text, int size), {
    const sink = Module["tarnwickOutput"];
    const line = UTF8ToString(text, size);
    if (sink) sink(line); else out(line);
});
// clang-format on

namespace tarnwick::platform {

struct ByteStreams::State {};

ByteStreams::ByteStreams(StreamHandle, StreamHandle) : state_(std::make_unique<State>()) {}

ByteStreams::~ByteStreams() = default;
ByteStreams::ByteStreams(ByteStreams&&) noexcept = default;
ByteStreams& ByteStreams::operator=(ByteStreams&&) noexcept = default;

ByteStreams ByteStreams::standard() {
    return ByteStreams(0, 1);
}

bool ByteStreams::readable() {
    return tw_input_ready() != 0;
}

std::ptrdiff_t ByteStreams::read(char* buffer, std::size_t size) {
    const int wanted = static_cast<int>(std::min<std::size_t>(size, 1 << 20));
    return tw_input_read(buffer, wanted);
}

void ByteStreams::write(std::string_view bytes) {
    tw_output_write(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace tarnwick::platform
