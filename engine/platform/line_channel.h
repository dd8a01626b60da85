#pragma once
// The text channel to the chess interface: lines in, lines out, over two file
// descriptors (standard input and output in the engine, pipes in the tests).
//
// Input is read in blocks and handed out line by line, so several commands in
// one write and one command spread over several writes are both seen as whole
// lines. A line ends at a line feed; a carriage return before it is dropped.
// Empty lines carry no command and are skipped.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick::platform {

class LineChannel {
  public:
    // Bytes asked for by one read of the input.
    static constexpr std::size_t ReadBlockSize = 2048;
    // A line that grows past this without its line feed is dropped whole, so a
    // runaway writer cannot exhaust memory; generous next to the longest
    // position command of a real game.
    static constexpr std::size_t DefaultMaxLineLength = 1 << 20;

    LineChannel(int inputFd, int outputFd, std::size_t maxLineLength = DefaultMaxLineLength);

    // The channel over the process's standard input and output.
    static LineChannel console();

    // True when a complete line is buffered, or when the input descriptor
    // would not block a read (data, end of input or an error). Never waits.
    bool inputPending();

    // The next complete line, left in place for readLine: whatever input has
    // arrived is taken in first, without waiting. Empty while no complete
    // line is there.
    std::optional<std::string_view> peekLine();
    // Drops the line that peekLine showed.
    void dropLine();
    // True once the input has ended (lines may still be buffered).
    bool inputEnded() const { return endOfInput_; }

    // The next non-empty line without its terminator; waits in poll until one
    // is complete. At end of input an unterminated last line is still
    // delivered; after that the result is empty for good.
    std::optional<std::string> readLine();

    // Writes line feed + text + line feed in one write, so every message
    // reaches the interface at once as a line of its own. A failed write is
    // dropped: the interface has gone and end of input will follow.
    void writeLine(std::string_view text);

  private:
    void readBlock();
    void takeBytes(std::string_view bytes);
    void finishLine();
    void writeAll(std::string_view bytes);

    int inputFd_;
    int outputFd_;
    std::size_t maxLineLength_;
    std::deque<std::string> lines_;  // complete lines not yet handed out
    std::string partial_;            // the line whose end has not arrived
    bool discarding_ = false;        // inside a line that grew too long
    bool endOfInput_ = false;
};

}  // namespace tarnwick::platform
