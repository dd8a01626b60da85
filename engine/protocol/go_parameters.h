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
    // One "info string" text per word that was ignored, in input order.
    std::vector<std::string> ignored;

    bool hasClock() const { return wtime.has_value() || btime.has_value(); }
};

// Reads "go ..." (the command word included). Numbers are whole decimal
// numbers that fit 64 bits, a minus sign allowed; a word that is no known
// parameter, or a parameter without a number, is ignored with a note.
// "searchmoves" and the moves after it are ignored with one note.
GoParameters parseGoParameters(std::string_view line);

}  // namespace tarnwick
