// The commands that only touch the loop's own state or answer at once.

#include "protocol/command.h"
#include "protocol/options.h"
#include "protocol/own_move.h"
#include "search/search_reset.h"
#include "search/table_size.h"

namespace tarnwick {

namespace {

constexpr std::string_view ReadyReply = "readyok";
// The one option line that has an effect. Only these exact leading characters
// count, so "value false" keeps the book on: it stays enabled for the run.
constexpr std::string_view OwnBookOnLine = "setoption name OwnBook value true";
// MultiPV can show every root move: the root list holds one ply's segment.
constexpr int MostRootLines = PlySegment;

}  // namespace

CommandResult handleSetOption(Engine& engine, std::string_view line,
                              platform::LineChannel& channel) {
    if (line.starts_with(OwnBookOnLine)) {
        engine.protocol.ownBook = 1;
        channel.writeLine(ReadyReply);
        return KeepReading;
    }
    std::optional<OptionLine> option = parseOptionLine(line);
    if (!option) {
        channel.writeLine("info string setoption wants: setoption name <name> [value <value>]");
    } else if (sameOptionName(option->name, "Hash")) {
        HashChoice choice = chooseHashMegabytes(option->value);
        if (!choice.note.empty()) channel.writeLine("info string " + choice.note);
        if (choice.megabytes) resizeHashTables(engine.search, *choice.megabytes);
    } else if (sameOptionName(option->name, "MultiPV")) {
        SpinChoice choice = chooseSpinValue("MultiPV", option->value, 1, MostRootLines);
        if (!choice.note.empty()) channel.writeLine("info string " + choice.note);
        if (choice.value) engine.protocol.multiPv = *choice.value;
    } else if (sameOptionName(option->name, "Ponder")) {
        std::optional<bool> allowed = checkValue(option->value);
        if (allowed)
            engine.protocol.ponderAllowed = *allowed;
        else
            channel.writeLine("info string option Ponder wants true or false; ignored");
    } else if (sameOptionName(option->name, "Clear Hash")) {
        clearSearchTables(engine.search);
    } else if (!sameOptionName(option->name, "OwnBook")) {
        // The book stays enabled whatever OwnBook says; other names are not ours.
        channel.writeLine("info string unknown option " + option->name);
    }
    return KeepReading;
}

CommandResult handleQuit(Engine&, std::string_view, platform::LineChannel&) {
    return endProcessWith(0);
}

CommandResult handleIsReady(Engine&, std::string_view, platform::LineChannel& channel) {
    channel.writeLine(ReadyReply);
    return KeepReading;
}

CommandResult handleSilently(Engine&, std::string_view, platform::LineChannel&) {
    return KeepReading;
}

CommandResult handlePonderHit(Engine& engine, std::string_view, platform::LineChannel& channel) {
    answerPonderHit(engine, channel);
    return KeepReading;
}

CommandResult handleUciNewGame(Engine& engine, std::string_view, platform::LineChannel& channel) {
    // A new opponent: forget which side was seen mating in the last game.
    engine.protocol.mateFound[-1] = 0;
    engine.protocol.mateFound[1] = 0;
    // A search left waiting for "stop" belonged to the old game.
    engine.protocol.goUnanswered = false;
    engine.protocol.ponderWaiting = false;
    channel.writeLine(ReadyReply);
    return KeepReading;
}

CommandResult handleUnknown(Engine&, std::string_view, platform::LineChannel& channel) {
    channel.writeLine(ReadyReply);
    return KeepReading;
}

}  // namespace tarnwick
