/*
 * Runs the engine as a child process whose standard input, output and error are pipes, then
 * collects what it writes. The constructor spawns it, directly or through a runner program.
 * `readUntil` and `finish` both read through `readSome`, which polls the two output pipes against
 * a deadline and appends to the stored texts, so later calls see everything earlier ones read. A
 * test sends commands and reads until a marker, then ends input or sends quit and calls `finish`,
 * which drains both pipes and reaps the child. The destructor kills any child `finish` did not
 * reap.
 */
#include "protocol/engine_process.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tarnwick::test {

namespace {

using Clock = std::chrono::steady_clock;

// A deadline already past gives 0, so poll returns at once; a negative timeout would make poll
// wait forever.
int millisUntil(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Appends what one read of `fd` gives; false at end of output.
bool appendRead(int fd, std::string& text) {
    char block[4096];
    // A read of zero (the engine closed its end) and a failed read (-1) both count as end of
    // output.
    ssize_t got = read(fd, block, sizeof block);
    if (got > 0) text.append(block, static_cast<std::size_t>(got));
    return got > 0;
}

// A variable set to the empty string counts as unset.
const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

// With TARNWICK_TEST_SLOWDOWN=3 the limit is 180 s; a value atoi reads as 0 or less, or cannot
// read at all, keeps it at 60 s.
std::chrono::seconds EngineProcess::timeLimit() {
    constexpr std::chrono::seconds Native{60};
    const char* factor = environment("TARNWICK_TEST_SLOWDOWN");
    const int times = factor != nullptr ? std::atoi(factor) : 1;
    return Native * std::max(times, 1);
}

std::string engineUnderTest() {
    const char* named = environment("TARNWICK_TEST_ENGINE");
    return named != nullptr ? named : TARNWICK_EXE;
}

EngineProcess::EngineProcess(const std::string& programPath, const std::string& workingDirectory,
                             const std::vector<std::string>& arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the child in order, so the directory changes before the pipes replace
    // the standard streams.
    if (!workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    posix_spawn_file_actions_adddup2(&actions, input_.readEnd(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output_.writeEnd(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors_.writeEnd(), STDERR_FILENO);
    std::string program = programPath;
    const char* runnerName = environment("TARNWICK_TEST_RUNNER");
    std::string runner = runnerName != nullptr ? runnerName : "";
    // Copies whose `data()` gives the mutable `char*` argv needs, alive until the spawn returns.
    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    if (!runner.empty()) argv.push_back(runner.data());
    argv.push_back(program.data());
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // With a runner, argv is runner, engine path, arguments, and `posix_spawnp` searches PATH for
    // the runner; without one the engine path is used as given.
    int failed = runner.empty()
                     ? posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ)
                     : posix_spawnp(&pid_, runner.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + program);
    // Keep only our ends, so that end of output is seen when the engine ends.
    input_.closeRead();
    output_.closeWrite();
    errors_.closeWrite();
}

EngineProcess::~EngineProcess() {
    if (reaped_) return;
    // The blocking wait after the kill leaves no zombie behind.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

bool EngineProcess::readSome(Clock::time_point deadline) {
    pollfd fds[2] = {{output_.readEnd(), POLLIN, 0}, {errors_.readEnd(), POLLIN, 0}};
    // Timeout and poll failure both return false, which ends the caller's loop.
    if (poll(fds, 2, millisUntil(deadline)) <= 0) return false;
    // `revents` is nonzero on hang-up too, so the final zero-byte read is what marks the pipe
    // ended.
    if (!outputEnded_ && fds[0].revents != 0) {
        outputEnded_ = !appendRead(output_.readEnd(), outputText_);
        if (outputEnded_) output_.closeRead();
    }
    if (!errorsEnded_ && fds[1].revents != 0) {
        errorsEnded_ = !appendRead(errors_.readEnd(), errorsText_);
        if (errorsEnded_) errors_.closeRead();
    }
    return true;
}

std::string EngineProcess::readUntil(std::string_view marker) {
    return readUntil(marker, 0);
}

std::string EngineProcess::readUntil(std::string_view marker, std::size_t from) {
    auto deadline = Clock::now() + timeLimit();
    while (outputText_.find(marker, from) == std::string::npos && !outputEnded_ &&
           readSome(deadline)) {
    }
    // The whole output so far, not cut at the marker; `from` lets a caller look past a marker
    // found earlier.
    return outputText_;
}

EngineProcess::Ending EngineProcess::finish() {
    auto deadline = Clock::now() + timeLimit();
    while (!(outputEnded_ && errorsEnded_) && readSome(deadline)) {
    }
    Ending ending{outputText_, errorsText_, std::nullopt};
    int status = 0;
    // Draining and reaping share one deadline, so a slow drain leaves less time to wait for the
    // exit.
    while (!reaped_ && Clock::now() < deadline) {
        // Setting `reaped_` keeps the destructor from signalling or waiting on a pid already
        // collected.
        reaped_ = waitpid(pid_, &status, WNOHANG) == pid_;
        if (!reaped_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // An engine ended by a signal, or not ended in time, leaves `exitStatus` empty.
    if (reaped_ && WIFEXITED(status)) ending.exitStatus = WEXITSTATUS(status);
    return ending;
}

long EngineProcess::cpuTicks() const {
    std::ifstream file("/proc/" + std::to_string(pid_) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name may hold blanks; the numbered fields follow its ')'.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    // After the name: state is field 3, utime field 14, stime field 15.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14) utime = std::stol(field);
        if (number == 15) stime = std::stol(field);
    }
    return utime + stime;
}

namespace {
// The book is not among them, so copies made from this list play without it.
const char* const DataFiles[] = {"databin/Starboard.bin", "databin/Transkqv.bin",
                                 "databin/Double.vec", "mirvelkey1.mvk", "mirvelkey2.mvk"};
}  // namespace

std::string engineCopy(const TemporaryFolder& folder, const std::string& leftOut,
                       const std::string& cut) {
    namespace fs = std::filesystem;
    const fs::path engine = engineUnderTest();
    const std::string engineName = engine.filename().string();
    for (const auto& entry : fs::directory_iterator(engine.parent_path())) {
        const std::string name = entry.path().filename().string();
        const bool library =
            (name.starts_with("lib") && name.ends_with(".so")) || name.ends_with(".dll");
        // The engine and its libraries go flat into `folder`, side by side; data files keep their
        // relative paths below it.
        if (name == engineName || library) fs::copy_file(entry.path(), folder.path() + name);
    }
    for (const std::string file : DataFiles) {
        if (file == leftOut) continue;
        std::vector<std::uint8_t> bytes = readFileBytes((engine.parent_path() / file).string());
        // Cut to its first ten bytes, for example `databin/Double.vec`, to test a truncated file.
        if (file == cut) bytes.resize(10);
        folder.write(file, bytes);
    }
    // Replaces every permission bit, giving the owner read, write and execute and the group and
    // others none.
    fs::permissions(folder.path() + engineName, fs::perms::owner_all);
    return folder.path() + engineName;
}

}  // namespace tarnwick::test
