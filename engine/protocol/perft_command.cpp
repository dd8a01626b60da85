#include "protocol/perft_command.h"

#include <charconv>
#include <string>

#include "protocol/move_text.h"
#include "search/perft.h"

namespace tarnwick {

namespace {

constexpr std::string_view PerftWord = "go perft";

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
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
    const PerftResult result = perftDivide(engine, depth);
    for (const PerftBranch& branch : result.branches) {
        channel.writeLine(coordinateText(branch.move) + ": " + std::to_string(branch.nodes));
    }
    channel.writeLine("");
    channel.writeLine("Nodes searched: " + std::to_string(result.nodes));
}

}  // namespace tarnwick
