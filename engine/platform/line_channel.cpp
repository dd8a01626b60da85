/*
 * Turns two byte streams into a queue of whole command lines. readBlock fetches one block and
 * stamps its read time. takeBytes splits the bytes at CR or LF. finishLine trims leading blanks
 * and queues each non-empty line together with that time. lines_ and arrivals_ are kept index for
 * index, so every pop or erase must touch both. An over-long line is dropped and a note is written
 * back in its place.
 */
#include "platform/line_channel.h"

#include <array>
#include <cstddef>
#include <utility>

#include "platform/timer.h"

namespace tarnwick::platform {

LineChannel::LineChannel(StreamHandle input, StreamHandle output, std::size_t maxLineLength)
    : streams_(input, output), maxLineLength_(maxLineLength) {}

LineChannel::LineChannel(ByteStreams streams, std::size_t maxLineLength)
    : streams_(std::move(streams)), maxLineLength_(maxLineLength) {}

LineChannel LineChannel::console() {
    return LineChannel(ByteStreams::standard(), DefaultMaxLineLength);
}

bool LineChannel::inputPending() {
    if (!lines_.empty() || endOfInput_) return true;
    return streams_.readable();
}

std::optional<std::string> LineChannel::readLine() {
    while (lines_.empty() && !endOfInput_) readBlock();
    if (lines_.empty()) return std::nullopt;
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    lastArrival_ = arrivals_.front();
    arrivals_.pop_front();
    return line;
}

const std::deque<std::string>& LineChannel::peekLines() {
    while (!endOfInput_ && streams_.readable()) readBlock();
    return lines_;
}

void LineChannel::removeLine(std::size_t index) {
    if (index >= lines_.size()) return;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
    arrivals_.erase(arrivals_.begin() + static_cast<std::ptrdiff_t>(index));
}

void LineChannel::readBlock() {
    std::array<char, ReadBlockSize> block;
    const std::ptrdiff_t got = streams_.read(block.data(), block.size());
    blockArrival_ = secondsNow();
    if (got > 0) {
        takeBytes(std::string_view(block.data(), static_cast<std::size_t>(got)));
        return;
    }
    // A negative count, such as an interrupted wait, just returns, and the caller's loop reads
    // again.
    if (got < 0) return;
    // End of input, or an input that can no longer be read: either way no
    // command will come, and an unterminated last line still counts.
    endOfInput_ = true;
    finishLine();
}

void LineChannel::takeBytes(std::string_view bytes) {
    for (char c : bytes) {
        // A CR LF pair ends the line at the CR; the LF then finishes an empty line, which
        // finishLine drops.
        if (c == '\n' || c == '\r') {
            finishLine();
        } else if (!discarding_) {
            partial_.push_back(c);
            // With the default limit of 1 << 20, a line reaching 1048577 bytes frees what it holds
            // and skips the rest up to the next terminator.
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
    if (start != std::string::npos) {
        lines_.push_back(partial_.substr(start));
        arrivals_.push_back(blockArrival_);
    }
    partial_.clear();
}

void LineChannel::writeLine(std::string_view text) {
    std::string framed;
    framed.reserve(text.size() + 2);
    framed.push_back('\n');
    framed.append(text);
    framed.push_back('\n');
    streams_.write(framed);
}

}  // namespace tarnwick::platform
