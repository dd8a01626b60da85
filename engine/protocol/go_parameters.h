#pragma once
// The words of a "go" command, read in any order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

struct GoParameters {
    std::optional<std::int64_t> wtime, btime, winc, binc, movestogo;
    std::optional<std::int64_t> movetime, depth, nodes, mate;
    bool infinite = false;
    bool ponder = false;
    // "searchmoves": the words after it that have the shape of a move, up to
    // the next parameter word.
    bool searchMovesGiven = false;
    std::vector<std::string> searchMoves;
    // One "info string" text per word that was ignored, in input order.
    std::vector<std::string> ignored;

    bool hasClock() const { return wtime.has_value() || btime.has_value(); }
};

// Reads "go ..." (the command word included). Numbers are whole decimal
// numbers that fit 64 bits, a minus sign allowed; a word that is no known
// parameter, or a parameter without a number, is ignored with a note.
// "searchmoves" takes the move-shaped words after it (e2e4, e7e8q); which of
// them are legal is the root's business.
GoParameters parseGoParameters(std::string_view line);

}  // namespace tarnwick
