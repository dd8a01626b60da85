#include "platform/line_channel.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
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

std::optional<std::string> LineChannel::readLine() {
    while (lines_.empty() && !endOfInput_) readBlock();
    if (lines_.empty()) return std::nullopt;
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}

const std::deque<std::string>& LineChannel::peekLines() {
    while (!endOfInput_ && waitFor(inputFd_, POLLIN, 0) != 0) readBlock();
    return lines_;
}

void LineChannel::removeLine(std::size_t index) {
    if (index < lines_.size()) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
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
        if (c == '\n' || c == '\r') {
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
    const std::size_t start = partial_.find_first_not_of(" \t");
    if (start != std::string::npos) lines_.push_back(partial_.substr(start));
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
