#pragma once
// The real engine executable as a child process on three pipes, driven the
// way a chess interface drives it.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/pipes.h"
#include "support/test_support.h"

namespace tarnwick::test {

// The engine under test: the one of this build, or the executable that the
// environment variable TARNWICK_TEST_ENGINE names (another build of it, for
// instance the Windows one). TARNWICK_TEST_RUNNER, when set, names a program
// that starts it (such as wine), given the engine's path as its argument.
std::string engineUnderTest();

class EngineProcess {
  public:
    // Generous, for sanitizer builds on a loaded machine: only a hang takes
    // this long. An engine run under an emulator (qemu, wine) is several
    // times slower: TARNWICK_TEST_SLOWDOWN, when set, multiplies the limit.
    static std::chrono::seconds timeLimit();

    // Starts `program` (the engine of this build unless another copy is named)
    // in `workingDirectory`, or in the test's own when none is given.
    explicit EngineProcess(const std::string& program = engineUnderTest(),
                           const std::string& workingDirectory = "",
                           const std::vector<std::string>& arguments = {});
    ~EngineProcess();  // kills the engine if it is still running
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    pid_t pid() const { return pid_; }
    void send(std::string_view bytes) { input_.send(bytes); }
    void closeInput() { input_.closeWrite(); }

    // Standard output so far, once it contains `marker` (or the output ended
    // or the time ran out).
    std::string readUntil(std::string_view marker);
    // The same, with the marker looked for from offset `from` of the output.
    std::string readUntil(std::string_view marker, std::size_t from);

    struct Ending {
        std::string output;
        std::string errors;
        std::optional<int> exitStatus;  // empty when the engine did not end by itself
    };
    // Waits for the engine to end by itself, with everything it wrote.
    Ending finish();

    // User plus system CPU time the engine has used, in clock ticks.
    long cpuTicks() const;

  private:
    bool readSome(std::chrono::steady_clock::time_point deadline);

    Pipe input_;
    Pipe output_;
    Pipe errors_;
    pid_t pid_ = -1;
    bool reaped_ = false;
    bool outputEnded_ = false;
    bool errorsEnded_ = false;
    std::string outputText_;
    std::string errorsText_;
};

// A copy of the engine under test and its libraries in `folder`, with every data and key
// file except `leftOut` and with `cut` shortened to a few bytes, and no book.
// Returns the path of the copied engine.
std::string engineCopy(const TemporaryFolder& folder, const std::string& leftOut = "",
                       const std::string& cut = "");

}  // namespace tarnwick::test
