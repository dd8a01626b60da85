#pragma once
// Pipes for tests that talk to a line channel or to the engine process.

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarnwick::test {

// One pipe; each end closes itself unless it was closed or handed on before.
class Pipe {
  public:
    Pipe() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
        readEnd_ = ends[0];
        writeEnd_ = ends[1];
        // A test writes to engines that may have gone; that must show up as a
        // failed write, not end the test program.
        std::signal(SIGPIPE, SIG_IGN);
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int readEnd() const { return readEnd_; }
    int writeEnd() const { return writeEnd_; }
    void closeRead() { closeEnd(readEnd_); }
    void closeWrite() { closeEnd(writeEnd_); }

    // Writes all of `bytes` to the write end.
    void send(std::string_view bytes) const {
        while (!bytes.empty()) {
            ssize_t put = write(writeEnd_, bytes.data(), bytes.size());
            if (put <= 0) throw std::runtime_error("write to pipe failed");
            bytes.remove_prefix(static_cast<std::size_t>(put));
        }
    }

    // Reads until end of input; the write end must be closed first.
    std::string drain() const {
        std::string all;
        char block[4096];
        ssize_t got;
        while ((got = read(readEnd_, block, sizeof block)) > 0) {
            all.append(block, static_cast<std::size_t>(got));
        }
        return all;
    }

  private:
    static void closeEnd(int& fd) {
        if (fd >= 0) close(fd);
        fd = -1;
    }

    int readEnd_ = -1;
    int writeEnd_ = -1;
};

}  // namespace tarnwick::test
