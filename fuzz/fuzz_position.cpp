// The position reader: FENs and "position ... moves ..." lines, one per line
// of the input, each applied to the game of an engine that has run "uci".
// After every command the game position's running state (score, material,
// pawn masks, keys, piece counts, castling rights) must match its board. When
// a move is refused, the game must be exactly what the moves before it give:
// the refused move leaves no trace.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/position_reader.h"
#include "support/fuzz_support.h"
#include "support/game_snapshot.h"

namespace {

using namespace tarnwick;

constexpr std::size_t MostCommands = 4;

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t", at)) != std::string_view::npos) {
        std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
        out.push_back(text.substr(at, end - at));
        at = end;
    }
    return out;
}

// The refusal of a move: "move N 'TEXT' ...".
struct MoveRefusal {
    int number = 0;
    std::string message;
};

MoveRefusal moveRefusal(const std::vector<std::string>& messages) {
    constexpr std::string_view Head = "info string move ";
    for (const std::string& m : messages) {
        if (m.starts_with(Head)) return {std::atoi(m.c_str() + Head.size()), m};
    }
    return {};
}

// The command cut before its refused move, when the word list shows where
// that move is: after "moves", at the place its number gives, with the text
// the refusal quotes. Empty when the words do not show it.
std::string withMovesBefore(std::string_view command, const MoveRefusal& refusal) {
    std::vector<std::string_view> w = words(command);
    std::size_t movesAt = 0;
    while (movesAt < w.size() && w[movesAt] != "moves") ++movesAt;
    const std::size_t refused = movesAt + static_cast<std::size_t>(refusal.number);
    if (refusal.number <= 0 || refused >= w.size() ||
        refusal.message.find("'" + std::string(w[refused]) + "'") == std::string::npos) {
        return {};
    }
    std::string out;
    for (std::size_t i = 0; i < refused; ++i) out += std::string(w[i]) + " ";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Engine& engine = fuzz::engineAfterUci();
    std::size_t start = 0;
    for (std::size_t n = 0; n < MostCommands && start <= input.size(); ++n) {
        std::size_t end = std::min(input.find_first_of("\r\n", start), input.size());
        const std::string command = "position " + std::string(input.substr(start, end - start));
        start = end + 1;
        const std::vector<std::string> messages = setUpGamePosition(engine, command);
        fuzz::checkRootConsistency(engine, command);
        const std::string before = withMovesBefore(command, moveRefusal(messages));
        if (before.empty()) continue;
        const GameSnapshot afterRefusal(engine.pos);
        // The position part may still draw remarks (a dropped castling right
        // or en passant square); only a refused move is a fault here.
        if (moveRefusal(setUpGamePosition(engine, before)).number != 0) {
            fuzz::fail("the moves before a refused move were refused", command);
        }
        if (!(GameSnapshot(engine.pos) == afterRefusal)) {
            fuzz::fail("a refused move changed the game", command);
        }
    }
    return 0;
}
