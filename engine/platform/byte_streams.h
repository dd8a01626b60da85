#pragma once
// The system side of the text channel: an input and an output stream of bytes
// (standard input and output in the engine, pipes in the tests). Each system
// has its own implementation, chosen by the build; the framing into lines
// lives in LineChannel and is the same everywhere.
//
// Bytes pass through untouched: the protocol is ASCII, and anything above 127
// that an interface sends reaches the parser as it came.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace tarnwick::platform {

// A system's handle of an open stream: a file descriptor, or a Windows HANDLE.
using StreamHandle = std::intptr_t;

class ByteStreams {
  public:
    ByteStreams(StreamHandle input, StreamHandle output);
    ~ByteStreams();
    ByteStreams(ByteStreams&&) noexcept;
    ByteStreams& operator=(ByteStreams&&) noexcept;

    // The process's standard input and output.
    static ByteStreams standard();

    // True when a read would not wait: bytes are there, or the input has
    // ended or failed (the read then reports it). Never waits itself.
    bool readable();

    // One read of at most `size` bytes, waiting until some input is there.
    // Returns the count read, 0 at end of input (or when the input can no
    // longer be read), or -1 when this attempt brought nothing but more may
    // come (an interrupted wait).
    std::ptrdiff_t read(char* buffer, std::size_t size);

    // Writes all of `bytes`; a failed write is dropped, since it means the
    // interface has gone and end of input follows.
    void write(std::string_view bytes);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace tarnwick::platform
