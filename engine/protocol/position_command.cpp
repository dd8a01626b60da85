#include <cctype>
#include <string>

#include "protocol/command.h"
#include "protocol/own_move.h"
#include "protocol/position_reader.h"

namespace tarnwick {

namespace {

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

CommandResult handlePosition(Engine& engine, std::string_view line,
                             platform::LineChannel& channel) {
    ProtocolState& protocol = engine.protocol;
    // Whatever was answered or asked belonged to the previous position.
    protocol.positionUsedUp = false;
    protocol.goUnanswered = false;
    protocol.ponderWaiting = false;
    protocol.rootPrepared = false;
    protocol.rootListPending = false;
    for (const std::string& message : setUpGamePosition(engine, line)) channel.writeLine(message);
    // Without the tables of start-up there is nothing to prepare a search with.
    if (!protocol.tablesReady) return KeepReading;
    // A refused position leaves no root list: a "go" is answered without a
    // move. Otherwise the root list is prepared by the "go" that follows, within
    // its clock: the position alone does not say how much time there is.
    if (protocol.positionRefusal.empty()) {
        protocol.rootPrepared = true;
        protocol.rootListPending = true;
    }
    // A "go movetime" (or "go depth") on the same line is answered at once.
    const std::size_t goAt = goCommandStart(line);
    if (goAt == std::string_view::npos) return KeepReading;
    const std::string command = lowerCase(line.substr(goAt));
    if (command.starts_with("go movetime") || command.starts_with("go depth")) {
        return handleGo(engine, command, channel);
    }
    return KeepReading;
}

}  // namespace tarnwick
