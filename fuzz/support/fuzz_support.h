#pragma once
// What the fuzz targets share: an input channel that holds one input and then
// ends, engines in the states the targets start from, the check that the
// game position's running state matches its board, and a scratch folder for
// the file readers.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine.h"
#include "platform/line_channel.h"

namespace tarnwick::fuzz {

// The interface side of a command loop run: the whole input is written into a
// pipe whose writing end is then closed, so the engine reads it as a real
// interface would send it and then meets the end of input; its replies go to
// /dev/null. Inputs larger than MaxInput are not taken (accepted() is false).
class ScriptedChannel {
  public:
    static constexpr std::size_t MaxInput = 60000;

    explicit ScriptedChannel(std::string_view input);
    ~ScriptedChannel();
    ScriptedChannel(const ScriptedChannel&) = delete;
    ScriptedChannel& operator=(const ScriptedChannel&) = delete;

    bool accepted() const { return channel_ != nullptr; }
    platform::LineChannel& channel() { return *channel_; }

  private:
    int readEnd_ = -1;
    int nullOutput_ = -1;
    std::unique_ptr<platform::LineChannel> channel_;
};

// False for inputs whose work is bounded by the command rather than by the
// input waiting behind it, and that would take seconds: "bench" (fourteen
// searches from fresh tables, which no input cuts short) and Hash sizes above
// 8. Searches, perft and analysis all end at their first peek, since input
// always waits.
bool boundedWork(std::string_view input);

// The engine a target works on, reset before each input by assignment, so
// that no input pays for allocating and clearing the tables anew. The
// reference stays valid for the life of the process.
// As the process starts it: the book enabled, nothing loaded.
Engine& freshEngine();
// As after "uci" (run once, then copied in).
Engine& engineAfterUci();

// Runs the command loop over `input` to its end, or to "quit".
void runCommands(Engine& engine, std::string_view input);

// Aborts with a message when PlyState[0] (material, pawn masks, keys, king
// squares, piece counts), PieceCount or the book key differ from what the
// board gives when computed from scratch, or when a castling right stands
// without its king and rook at home. The score is not compared: which
// piece-square set a move reads depends on the material at that move, so the
// running score depends on the path.
void checkRootConsistency(const Engine& engine, std::string_view context);

// Aborts with `what` and `context` (the input, shown escaped).
[[noreturn]] void fail(std::string_view what, std::string_view context);

// A private empty folder, made the working directory for the life of the
// process, so that the readers that look in the working directory first find
// the files a target writes there.
void enterScratchFolder();

// Writes `bytes` to `relative` under the working directory (folders made).
void writeFile(const std::string& relative, const std::uint8_t* data, std::size_t size);

// Copies `relative` from the folder of the running executable (where the
// build put the real files) into the working directory.
void copyRealFile(const std::string& relative);

}  // namespace tarnwick::fuzz

namespace tarnwick::fuzz {

// The file targets: `data` becomes the file `relative` in the working
// directory (the other files are the real ones), then a fresh engine runs
// "uci" and, when start-up accepts the files, plays a few positions on the
// tables read. A refusal is an answer; a crash or a read outside a file or a
// table is a finding.
void fuzzFileReader(const std::string& relative, const std::uint8_t* data, std::size_t size);

}  // namespace tarnwick::fuzz
