#include "platform/line_channel.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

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

LineChannel::LineChannel(int inputFd, int outputFd, std::size_t maxLineLength)
    : inputFd_(inputFd), outputFd_(outputFd), maxLineLength_(maxLineLength) {}

LineChannel LineChannel::console() {
    return LineChannel(STDIN_FILENO, STDOUT_FILENO);
}

bool LineChannel::inputPending() {
    if (!lines_.empty() || endOfInput_) return true;
    // Any event, hang-up and errors included, means a read would not block,
    // and the reader then learns what happened.
    return waitFor(inputFd_, POLLIN, 0) != 0;
}

std::optional<std::string_view> LineChannel::peekLine() {
    // Readable now, so the read returns at once.
    if (lines_.empty() && !endOfInput_ && waitFor(inputFd_, POLLIN, 0) != 0) readBlock();
    if (lines_.empty()) return std::nullopt;
    return std::string_view(lines_.front());
}

void LineChannel::dropLine() {
    if (!lines_.empty()) lines_.pop_front();
}

std::optional<std::string> LineChannel::readLine() {
    while (lines_.empty() && !endOfInput_) readBlock();
    if (lines_.empty()) return std::nullopt;
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}

void LineChannel::readBlock() {
    if (waitFor(inputFd_, POLLIN, -1) == 0) return;
    std::array<char, ReadBlockSize> block;
    ssize_t got = read(inputFd_, block.data(), block.size());
    if (got > 0) {
        takeBytes(std::string_view(block.data(), static_cast<std::size_t>(got)));
        return;
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // End of input, or an input that can no longer be read: either way no
    // command will come, and an unterminated last line still counts.
    endOfInput_ = true;
    finishLine();
}

void LineChannel::takeBytes(std::string_view bytes) {
    for (char c : bytes) {
        if (c == '\n') {
            finishLine();
        } else if (!discarding_) {
            partial_.push_back(c);
            if (partial_.size() > maxLineLength_) {
                discarding_ = true;
                partial_.clear();
            }
        }
    }
}

void LineChannel::finishLine() {
    if (discarding_) {
        discarding_ = false;
        writeLine("info string ignored an input line longer than " +
                  std::to_string(maxLineLength_) + " bytes");
        return;
    }
    if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
    if (!partial_.empty()) lines_.push_back(std::move(partial_));
    partial_.clear();
}

void LineChannel::writeLine(std::string_view text) {
    std::string framed;
    framed.reserve(text.size() + 2);
    framed.push_back('\n');
    framed.append(text);
    framed.push_back('\n');
    writeAll(framed);
}

void LineChannel::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t put = write(outputFd_, bytes.data(), bytes.size());
        if (put > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(put));
        } else if (put < 0 && errno == EINTR) {
            continue;
        } else if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            waitFor(outputFd_, POLLOUT, -1);
        } else {
            return;
        }
    }
}

}  // namespace tarnwick::platform
