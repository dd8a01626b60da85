#include "platform/byte_streams.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace tarnwick::platform {

namespace {

// Waits until `fd` is ready for `events`, up to `timeoutMs` (-1: no limit).
// Returns the reported events, 0 on time-out; a signal counts as a time-out.
short waitFor(int fd, short events, int timeoutMs) {
    pollfd entry{fd, events, 0};
    int ready = poll(&entry, 1, timeoutMs);
    return ready > 0 ? entry.revents : 0;
}

}  // namespace

struct ByteStreams::State {
    int input;
    int output;
};

ByteStreams::ByteStreams(StreamHandle input, StreamHandle output)
    : state_(std::make_unique<State>(State{static_cast<int>(input), static_cast<int>(output)})) {}

ByteStreams::~ByteStreams() = default;
ByteStreams::ByteStreams(ByteStreams&&) noexcept = default;
ByteStreams& ByteStreams::operator=(ByteStreams&&) noexcept = default;

ByteStreams ByteStreams::standard() {
    return ByteStreams(STDIN_FILENO, STDOUT_FILENO);
}

bool ByteStreams::readable() {
    // Any event, hang-up and errors included, means a read would not block,
    // and the reader then learns what happened.
    return waitFor(state_->input, POLLIN, 0) != 0;
}

std::ptrdiff_t ByteStreams::read(char* buffer, std::size_t size) {
    if (waitFor(state_->input, POLLIN, -1) == 0) return -1;
    ssize_t got = ::read(state_->input, buffer, size);
    if (got > 0) return got;
    if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return -1;
    return 0;
}

void ByteStreams::write(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t put = ::write(state_->output, bytes.data(), bytes.size());
        if (put > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(put));
        } else if (put < 0 && errno == EINTR) {
            continue;
        } else if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            waitFor(state_->output, POLLOUT, -1);
        } else {
            return;
        }
    }
}

}  // namespace tarnwick::platform
