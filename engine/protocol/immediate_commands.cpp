// The commands that only touch the loop's own state or answer at once.

#include "protocol/command.h"
#include "protocol/options.h"
#include "protocol/own_move.h"
#include "search/search_reset.h"
#include "search/search_threads.h"
#include "search/strength_level.h"
#include "search/table_size.h"

namespace tarnwick {

namespace {

constexpr std::string_view ReadyReply = "readyok";
// MultiPV can show every root move: the root list holds one ply's segment.
constexpr int MostRootLines = PlySegment;

// Only the exact words "true" and "false" are accepted. Anything else leaves the option unchanged
// and writes a note naming it.
void setCheckOption(bool& option, std::string_view name, std::string_view value,
                    platform::LineChannel& channel) {
    if (std::optional<bool> on = checkValue(value)) {
        option = *on;
        return;
    }
    std::string note = "info string option ";
    note.append(name).append(" wants true or false; ignored");
    channel.writeLine(note);
}

// The system may give fewer threads than asked: the search goes on with those.
void noteThreadsRunning(int asked, int running, platform::LineChannel& channel) {
    // A note is written only when the running count differs from the one asked for.
    if (running == asked) return;
    channel.writeLine("info string Threads: " + std::to_string(asked) +
                      " asked for, the system gives " + std::to_string(running));
}

}  // namespace

// Dispatches on the option name, compared without regard to case. Each branch writes its own notes
// and applies a setting only when a value came out of the choice. Every path returns KeepReading,
// so a malformed setoption never ends the loop.
CommandResult handleSetOption(Engine& engine, std::string_view line,
                              platform::LineChannel& channel) {
    std::optional<OptionLine> option = parseOptionLine(line);
    if (!option) {
        channel.writeLine("info string setoption wants: setoption name <name> [value <value>]");
    } else if (sameOptionName(option->name, "Hash")) {
        // A clamped size carries both a note and a value, so the note is written and the tables
        // are still resized.
        HashChoice choice = chooseHashMegabytes(option->value);
        if (!choice.note.empty()) channel.writeLine("info string " + choice.note);
        if (choice.megabytes) resizeHashTables(engine.hash, *choice.megabytes);
    } else if (sameOptionName(option->name, "Threads")) {
        // setSearchThreads returns how many threads actually run, which may be fewer than the
        // clamped count asked for.
        SpinChoice choice = chooseSpinValue("Threads", option->value, 1, MostSearchThreads);
        if (!choice.note.empty()) channel.writeLine("info string " + choice.note);
        if (choice.value)
            noteThreadsRunning(*choice.value, setSearchThreads(engine, *choice.value), channel);
    } else if (sameOptionName(option->name, "MultiPV")) {
        SpinChoice choice = chooseSpinValue("MultiPV", option->value, 1, MostRootLines);
        if (!choice.note.empty()) channel.writeLine("info string " + choice.note);
        // Only stored here; the count is read by later searches.
        if (choice.value) engine.protocol.multiPv = *choice.value;
    } else if (sameOptionName(option->name, "Ponder")) {
        setCheckOption(engine.protocol.ponderAllowed, "Ponder", option->value, channel);
    } else if (sameOptionName(option->name, "OwnBook")) {
        // The book setting is an int. It is read as on when above zero and written back as 1 or 0,
        // so an unreadable value keeps the book on or off as it was.
        bool useBook = engine.protocol.ownBook > 0;
        setCheckOption(useBook, "OwnBook", option->value, channel);
        engine.protocol.ownBook = useBook ? 1 : 0;
    } else if (sameOptionName(option->name, "Move Overhead")) {
        // The spin range is an int, so the overhead ceiling is narrowed to int here.
        SpinChoice choice = chooseSpinValue("Move Overhead", option->value, 0,
                                            static_cast<int>(LargestMoveOverheadMs));
        if (!choice.note.empty()) channel.writeLine("info string " + choice.note);
        if (choice.value) engine.protocol.moveOverheadMs = *choice.value;
    } else if (sameOptionName(option->name, "UCI_AnalyseMode")) {
        setCheckOption(engine.protocol.analyseMode, "UCI_AnalyseMode", option->value, channel);
    } else if (sameOptionName(option->name, "UCI_LimitStrength")) {
        setCheckOption(engine.protocol.level.limited, "UCI_LimitStrength", option->value, channel);
    } else if (sameOptionName(option->name, "UCI_Elo")) {
        SpinChoice choice =
            chooseSpinValue("UCI_Elo", option->value, WeakestLevelElo, FullStrengthElo);
        if (!choice.note.empty()) channel.writeLine("info string " + choice.note);
        if (choice.value) engine.protocol.level.elo = *choice.value;
    } else if (sameOptionName(option->name, "Clear Hash")) {
        // Takes no value; any value given with it is ignored.
        clearSearchTables(engine);
    } else {
        // The name is quoted as parseOptionLine rebuilt it, with single blanks between words.
        channel.writeLine("info string unknown option " + option->name);
    }
    return KeepReading;
}

// The process ends with status 0.
CommandResult handleQuit(Engine&, std::string_view, platform::LineChannel&) {
    return endProcessWith(0);
}

CommandResult handleIsReady(Engine&, std::string_view, platform::LineChannel& channel) {
    channel.writeLine(ReadyReply);
    return KeepReading;
}

// Handler for commands that need no reply and change no state.
CommandResult handleSilently(Engine&, std::string_view, platform::LineChannel&) {
    return KeepReading;
}

CommandResult handlePonderHit(Engine& engine, std::string_view, platform::LineChannel& channel) {
    answerPonderHit(engine, channel);
    return KeepReading;
}

CommandResult handleUciNewGame(Engine& engine, std::string_view, platform::LineChannel&) {
    // A new opponent: forget which side was seen mating in the last game.
    forgetMatesSeen(engine.search);
    // A search left waiting for "stop" belonged to the old game.
    engine.protocol.goUnanswered = false;
    // With both flags cleared, analysisWaiting is false, so no later command resumes the old
    // analysis.
    engine.protocol.ponderWaiting = false;
    return KeepReading;
}

// An empty line is no command at all; anything else is named, so that a
// typo shows, and gets no other answer: only "isready" is answered "readyok".
CommandResult handleUnknown(Engine&, std::string_view line, platform::LineChannel& channel) {
    // The whole line is quoted, so a misspelt word shows exactly as it was sent.
    if (!line.empty()) channel.writeLine("info string unknown command '" + std::string(line) + "'");
    return KeepReading;
}

}  // namespace tarnwick
