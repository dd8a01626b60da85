#pragma once
// The words of a "go" command, read in any order: the one reader of go
// parameters, for "go" on its own line and on a "position" line alike.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// The longest time that a clock, an increment or a movetime may state, in
// milliseconds (24.8 days): every sum and product of the time budget stays
// far inside 64 bits.
constexpr std::int64_t LongestMillis = 2147483647;

struct GoParameters {
    // Every number lies within its range (see parseGoParameters).
    std::optional<std::int64_t> wtime, btime, winc, binc, movestogo;
    std::optional<std::int64_t> movetime, depth, nodes, mate;
    bool infinite = false;
    bool ponder = false;
    // Nothing at all follows the command word: analysis until "stop".
    bool bare = false;
    // "searchmoves": the words after it that have the shape of a move, up to
    // the next parameter word.
    bool searchMovesGiven = false;
    std::vector<std::string> searchMoves;
    // One "info string" text per word that was ignored or number that was
    // brought into range, in input order.
    std::vector<std::string> notes;

    bool hasClock() const { return wtime.has_value() || btime.has_value(); }
};

// Reads "go ..." (the command word included). A number is a whole decimal
// number, a sign allowed, read saturating: beyond 64 bits it stands for the
// largest (or smallest) value; "1e30" or "2.5" is no number. Each number is
// then clamped into its range with a note: clocks -LongestMillis..LongestMillis
// (an interface may send a clock that has run out as a negative one),
// increments and movetime 0..LongestMillis, movestogo 0..1000, depth 2..32,
// nodes 1..2^63-1, mate 1..16. A word that is no known parameter, or a
// parameter without a readable number, is ignored with a note. "searchmoves"
// takes the move-shaped words after it (e2e4, e7e8q); which of them are legal
// is the root's business.
GoParameters parseGoParameters(std::string_view line);

}  // namespace tarnwick
