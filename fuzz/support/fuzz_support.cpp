#include "support/fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "protocol/command_loop.h"
#include "state/state_check.h"
#include "tarnwick/data_path.h"

namespace tarnwick::fuzz {

namespace {

// Room for MaxInput bytes in the pipe, so writing it all never waits for the
// reader (the engine, which runs later on this same thread).
constexpr int PipeCapacity = 1 << 20;

void writeAllTo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t put = write(fd, bytes.data(), bytes.size());
        if (put <= 0) fail("cannot write the input into the pipe", {});
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

std::string escaped(std::string_view text) {
    std::string out;
    for (unsigned char c : text.substr(0, 2000)) {
        if (c == '\n') {
            out += "\\n";
        } else if (std::isprint(c)) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

// Numbers stop growing here, far above every limit tested, far below overflow.
constexpr long long NumberCeiling = 1000000000000000LL;

// The largest number written in `text`, saturated at NumberCeiling; -1 when
// there is none.
long long largestNumber(std::string_view text) {
    long long largest = -1;
    long long value = -1;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            value = value < 0 ? 0 : value;
            value = value >= NumberCeiling ? NumberCeiling : value * 10 + (c - '0');
        } else {
            largest = std::max(largest, value);
            value = -1;
        }
    }
    return std::max(largest, value);
}

bool containsNoCase(std::string_view text, std::string_view word) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(word) != std::string::npos;
}

constexpr long long LargestFuzzHash = 8;

}  // namespace

ScriptedChannel::ScriptedChannel(std::string_view input) {
    if (input.size() > MaxInput) return;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) fail("pipe2 failed", {});
    fcntl(ends[1], F_SETPIPE_SZ, PipeCapacity);
    writeAllTo(ends[1], input);
    close(ends[1]);
    readEnd_ = ends[0];
    nullOutput_ = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nullOutput_ < 0) fail("cannot open /dev/null", {});
    channel_ = std::make_unique<platform::LineChannel>(readEnd_, nullOutput_);
}

ScriptedChannel::~ScriptedChannel() {
    channel_.reset();
    if (readEnd_ >= 0) close(readEnd_);
    if (nullOutput_ >= 0) close(nullOutput_);
}

namespace {

// The lines as the channel hands them out: split at CR and LF, leading
// blanks dropped, empty ones skipped.
std::vector<std::string_view> inputLines(std::string_view input) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = std::min(input.find_first_of("\r\n", start), input.size());
        std::string_view line = input.substr(start, end - start);
        const std::size_t text = line.find_first_not_of(" \t");
        if (text != std::string_view::npos) lines.push_back(line.substr(text));
        start = end + 1;
    }
    return lines;
}

}  // namespace

bool boundedWork(std::string_view input) {
    for (std::string_view line : inputLines(input)) {
        if (line.starts_with("bench")) return false;
        if (line.starts_with("setoption") && containsNoCase(line, "hash") &&
            largestNumber(line) > LargestFuzzHash) {
            return false;
        }
    }
    return true;
}

namespace {

Engine& workingEngine() {
    static const std::unique_ptr<Engine> engine = makeEngine();
    return *engine;
}

}  // namespace

Engine& freshEngine() {
    static const std::unique_ptr<Engine> pristine = [] {
        auto engine = makeEngine();
        engine->protocol.ownBook = 1;
        return engine;
    }();
    Engine& engine = workingEngine();
    copyEngine(engine, *pristine);
    return engine;
}

Engine& engineAfterUci() {
    static const std::unique_ptr<Engine> started = [] {
        auto engine = makeEngine();
        copyEngine(*engine, freshEngine());
        runCommands(*engine, "uci\n");
        if (!engine->protocol.tablesReady) fail("uci did not load the tables", "uci");
        return engine;
    }();
    Engine& engine = workingEngine();
    copyEngine(engine, *started);
    return engine;
}

void runCommands(Engine& engine, std::string_view input) {
    ScriptedChannel scripted(input);
    if (!scripted.accepted()) return;
    runCommandLoop(engine, scripted.channel());
}

void checkRootConsistency(const Engine& engine, std::string_view context) {
    const PositionState& kept = engine.pos;
    std::string fault = incrementalStateDifferences(engine, kept.PlyState[0], true);
    // A right needs its king and its rook at home: castling without them
    // would move pieces that are not there.
    struct Right {
        int side, landing, king, kingCode, rook, rookCode;
    };
    constexpr Right rights[] = {{White, 0x75, 0x74, WhiteKing, 0x77, WhiteRook},
                                {White, 0x73, 0x74, WhiteKing, 0x70, WhiteRook},
                                {Black, 0x05, 0x04, BlackKing, 0x07, BlackRook},
                                {Black, 0x03, 0x04, BlackKing, 0x00, BlackRook}};
    for (const Right& r : rights) {
        if (kept.CastleRight[r.landing] != 0 && kept.PlyState[0].moved(r.side) == 0 &&
            (kept.Board[r.king] != r.kingCode || kept.Board[r.rook] != r.rookCode)) {
            fault = "castling right without its king and rook at home";
        }
    }
    if (!fault.empty()) fail(fault, context);
}

void fail(std::string_view what, std::string_view context) {
    std::fprintf(stderr, "FUZZ CHECK FAILED: %.*s\ninput: %s\n", static_cast<int>(what.size()),
                 what.data(), escaped(context).c_str());
    std::abort();
}

void enterScratchFolder() {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("tarnwick-fuzz-" + std::to_string(getpid()));
    fs::create_directories(folder);
    fs::current_path(folder);
}

void writeFile(const std::string& relative, const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path path(relative);
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void copyRealFile(const std::string& relative) {
    namespace fs = std::filesystem;
    const fs::path path(relative);
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    fs::copy_file(executableFolder() + relative, path, fs::copy_options::overwrite_existing);
}

namespace {

// Every file the engine reads, the real ones copied into the scratch folder
// once, so that a target can replace one of them.
constexpr const char* EngineFiles[] = {"databin/Starboard.bin", "databin/Transkqv.bin",
                                       "databin/Double.vec",    "mirvelkey1.mvk",
                                       "mirvelkey2.mvk",        "Book/pelgrin.pgq"};

// After start-up: positions that the book knows and that it does not, a
// search and a perft count on the tables read (each ends at its first peek,
// as input waits), an analysis ended by "stop".
constexpr std::string_view PlayOnTables =
    "uci\n"
    "position startpos\ngo movetime 20\n"
    "position startpos moves e2e4\ngo movetime 20\n"
    "position startpos moves d2d4 d7d5 c2c4\ngo movetime 20\n"
    "position startpos moves g1f3 g8f6 e2e4 f6e4 d2d3 e4f6 f3e5\ngo depth 3\n"
    "go perft 2\n"
    "position fen r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6 0 1\ngo infinite\nisready\nstop\n";

}  // namespace

void fuzzFileReader(const std::string& relative, const std::uint8_t* data, std::size_t size) {
    static const bool prepared = [] {
        enterScratchFolder();
        for (const char* file : EngineFiles) copyRealFile(file);
        return true;
    }();
    (void)prepared;
    writeFile(relative, data, size);
    Engine& engine = freshEngine();
    runCommands(engine, PlayOnTables);
    if (engine.protocol.tablesReady) checkRootConsistency(engine, relative);
}

}  // namespace tarnwick::fuzz
