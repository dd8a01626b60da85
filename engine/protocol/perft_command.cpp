#include "protocol/perft_command.h"

#include <charconv>
#include <string>

#include "platform/line_channel.h"
#include "protocol/command_text.h"
#include "search/perft.h"
#include "state/move_text.h"

namespace tarnwick {

namespace {

constexpr std::string_view PerftWord = "go perft";

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A deep count can run for hours: "stop" ends it and is used up doing so;
// "quit" and the end of input end it too and are left for the command loop,
// which then ends the process. Every other command waits its turn.
bool perftMustEnd(Engine& engine) {
    platform::LineChannel* channel = engine.protocol.channel;
    if (channel == nullptr) return false;
    const auto& lines = channel->peekLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view word = commandWord(lines[i]);
        if (word == "stop") {
            channel->removeLine(i);
            return true;
        }
        if (word == "quit") return true;
    }
    return channel->inputEnded();
}

}  // namespace

void runPerftCommand(Engine& engine, std::string_view line, platform::LineChannel& channel) {
    const std::string_view field = trimmed(line.substr(PerftWord.size()));
    int depth = 0;
    auto [rest, error] = std::from_chars(field.data(), field.data() + field.size(), depth);
    if (error != std::errc() || rest != field.data() + field.size() || depth < 1 ||
        depth > PerftMaxDepth) {
        channel.writeLine("info string go perft wants a depth from 1 to " +
                          std::to_string(PerftMaxDepth));
        return;
    }
    const PerftResult result = perftDivide(engine, depth, perftMustEnd);
    if (result.interrupted) {
        channel.writeLine("info string go perft stopped before the count was complete");
        return;
    }
    for (const PerftBranch& branch : result.branches) {
        channel.writeLine(coordinateText(branch.move) + ": " + std::to_string(branch.nodes));
    }
    channel.writeLine("");
    channel.writeLine("Nodes searched: " + std::to_string(result.nodes));
}

}  // namespace tarnwick
