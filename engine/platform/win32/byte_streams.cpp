#include "platform/byte_streams.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace tarnwick::platform {

namespace {

// How input can be tested without taking it depends on what the handle is.
enum class InputKind {
    Pipe,    // an interface's pipe: PeekNamedPipe counts the waiting bytes
    Disk,    // a file: a read never waits
    Queued,  // a console, a device, or a pipe that cannot be peeked: only a read can tell
    Closed,  // no input at all: end of input at once
};

// Some pipes refuse the peek (emulation layers that map the pipes of another
// system, for one); a pipe whose writer has gone peeks as broken, and its
// read then reports the end.
bool peekWorks(HANDLE pipe) {
    DWORD waiting = 0;
    return PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr) ||
           GetLastError() == ERROR_BROKEN_PIPE;
}

InputKind kindOf(HANDLE handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return InputKind::Closed;
    switch (GetFileType(handle)) {
        case FILE_TYPE_PIPE:
            return peekWorks(handle) ? InputKind::Pipe : InputKind::Queued;
        case FILE_TYPE_DISK:
            return InputKind::Disk;
        default:
            return InputKind::Queued;
    }
}

// For input with no test that leaves the bytes in place, a thread does the
// waiting reads and only moves what they bring into this queue; the engine
// polls the queue as it would poll the handle.
struct ChunkQueue {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::string> chunks;
    bool ended = false;
};

void moveInputToQueue(HANDLE input, std::shared_ptr<ChunkQueue> queue) {
    std::array<char, 2048> block;
    for (;;) {
        DWORD got = 0;
        const BOOL ok =
            ReadFile(input, block.data(), static_cast<DWORD>(block.size()), &got, nullptr);
        std::lock_guard lock(queue->mutex);
        if (!ok || got == 0) {
            queue->ended = true;
            queue->arrived.notify_all();
            return;
        }
        queue->chunks.emplace_back(block.data(), got);
        queue->arrived.notify_all();
    }
}

}  // namespace

struct ByteStreams::State {
    HANDLE input;
    HANDLE output;
    InputKind kind;
    std::shared_ptr<ChunkQueue> queue;  // only for queued input
};

ByteStreams::ByteStreams(StreamHandle input, StreamHandle output)
    : state_(std::make_unique<State>()) {
    state_->input = reinterpret_cast<HANDLE>(input);
    state_->output = reinterpret_cast<HANDLE>(output);
    state_->kind = kindOf(state_->input);
    if (state_->kind == InputKind::Queued) {
        state_->queue = std::make_shared<ChunkQueue>();
        // Detached: it may sit in a read until the process ends, and the
        // queue it fills lives as long as either side holds it.
        std::thread(moveInputToQueue, state_->input, state_->queue).detach();
    }
}

ByteStreams::~ByteStreams() = default;
ByteStreams::ByteStreams(ByteStreams&&) noexcept = default;
ByteStreams& ByteStreams::operator=(ByteStreams&&) noexcept = default;

ByteStreams ByteStreams::standard() {
    return ByteStreams(reinterpret_cast<StreamHandle>(GetStdHandle(STD_INPUT_HANDLE)),
                       reinterpret_cast<StreamHandle>(GetStdHandle(STD_OUTPUT_HANDLE)));
}

bool ByteStreams::readable() {
    switch (state_->kind) {
        case InputKind::Pipe: {
            DWORD waiting = 0;
            // A failed peek means a broken pipe or worse: the read reports it.
            if (!PeekNamedPipe(state_->input, nullptr, 0, nullptr, &waiting, nullptr)) return true;
            return waiting > 0;
        }
        case InputKind::Queued: {
            std::lock_guard lock(state_->queue->mutex);
            return !state_->queue->chunks.empty() || state_->queue->ended;
        }
        case InputKind::Disk:
        case InputKind::Closed:
            return true;
    }
    return true;
}

std::ptrdiff_t ByteStreams::read(char* buffer, std::size_t size) {
    switch (state_->kind) {
        case InputKind::Pipe:
        case InputKind::Disk: {
            DWORD got = 0;
            // A broken pipe fails the read; a file at its end reads nothing.
            if (!ReadFile(state_->input, buffer, static_cast<DWORD>(size), &got, nullptr)) return 0;
            return static_cast<std::ptrdiff_t>(got);
        }
        case InputKind::Queued: {
            ChunkQueue& queue = *state_->queue;
            std::unique_lock lock(queue.mutex);
            queue.arrived.wait(lock, [&] { return !queue.chunks.empty() || queue.ended; });
            if (queue.chunks.empty()) return 0;
            std::string& chunk = queue.chunks.front();
            const std::size_t count = std::min(size, chunk.size());
            std::copy_n(chunk.data(), count, buffer);
            chunk.erase(0, count);
            if (chunk.empty()) queue.chunks.pop_front();
            return static_cast<std::ptrdiff_t>(count);
        }
        case InputKind::Closed:
            return 0;
    }
    return 0;
}

void ByteStreams::write(std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD put = 0;
        if (!WriteFile(state_->output, bytes.data(), static_cast<DWORD>(bytes.size()), &put,
                       nullptr) ||
            put == 0) {
            return;
        }
        bytes.remove_prefix(put);
    }
}

}  // namespace tarnwick::platform
