#pragma once
// The text channel to the chess interface: lines in, lines out, over two byte
// streams (standard input and output in the engine, pipes in the tests).
//
// Input is read in blocks and handed out line by line, so several commands in
// one write and one command spread over several writes are both seen as whole
// lines. A line ends at a line feed or a carriage return, so CR LF, LF and a
// lone CR all work. Blanks and tabs at the head of a line are dropped, and
// lines with nothing else carry no command and are skipped.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/byte_streams.h"

namespace tarnwick::platform {

class LineChannel {
  public:
    // Bytes asked for by one read of the input.
    static constexpr std::size_t ReadBlockSize = 2048;
    // A line that grows past this without its line feed is dropped whole, so a
    // runaway writer cannot exhaust memory; generous next to the longest
    // position command of a real game.
    static constexpr std::size_t DefaultMaxLineLength = 1 << 20;

    LineChannel(StreamHandle input, StreamHandle output,
                std::size_t maxLineLength = DefaultMaxLineLength);
    LineChannel(ByteStreams streams, std::size_t maxLineLength);

    // The channel over the process's standard input and output.
    static LineChannel console();

    // True when a complete line is buffered, or when the input stream
    // would not block a read (data, end of input or an error). Never waits.
    bool inputPending();

    // The next non-empty line without its terminator; waits in poll until one
    // is complete. At end of input an unterminated last line is still
    // delivered; after that the result is empty for good.
    std::optional<std::string> readLine();

    // The complete lines buffered so far, oldest first, after taking in what
    // input waits (never waits itself). They stay buffered for readLine.
    const std::deque<std::string>& peekLines();

    // Drops one of the lines that peekLines shows, by its position there.
    void removeLine(std::size_t index);

    // When the line that readLine handed out last had arrived: the timer's
    // seconds at the read that completed it. A clock runs from there, however
    // long the line then waited behind the commands before it.
    double lastLineArrival() const { return lastArrival_; }

    // True once the input has ended; buffered lines may still be waiting.
    bool inputEnded() const { return endOfInput_; }

    // Writes line feed + text + line feed in one write, so every message
    // reaches the interface at once as a line of its own. A failed write is
    // dropped: the interface has gone and end of input will follow.
    void writeLine(std::string_view text);

  private:
    void readBlock();
    void takeBytes(std::string_view bytes);
    void finishLine();

    ByteStreams streams_;
    std::size_t maxLineLength_;
    std::deque<std::string> lines_;  // complete lines not yet handed out
    std::deque<double> arrivals_;    // when each of them was completed
    double blockArrival_ = 0;        // when the block being taken in was read
    double lastArrival_ = 0;
    std::string partial_;      // the line whose end has not arrived
    bool discarding_ = false;  // inside a line that grew too long
    bool endOfInput_ = false;
};

}  // namespace tarnwick::platform
