#pragma once
// Building the opening book from a repertoire of opening lines.
//
// A repertoire is text, one line of coordinate moves per text line
// ("e2e4 e7e5 g1f3"), with '#' starting a comment. Every line is replayed from
// the start position with the engine's own move machinery; a line with a move
// that is not legal where it stands is refused whole. Each position reached
// along the lines gets as candidates the moves the lines play next there,
// most frequent first (ties in the order of first appearance).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine.h"

namespace tarnwick::bookbuilder {

// The chooser's item arithmetic holds for up to five candidates.
constexpr int MostCandidates = 5;

struct BuildReport {
    int lines = 0;       // lines replayed into the book
    int positions = 0;   // positions written
    int candidates = 0;  // candidate moves written
    // "line 12: ..." for every line refused, with the reason.
    std::vector<std::string> refusedLines;
    int candidatesBeyondLimit = 0;  // candidates past the fifth of their position
    int crowdedPositions = 0;       // positions that had more than five
    int positionsBeyondLimit = 0;   // positions past the last one the probe reaches
    int movesPastBookAge = 0;       // moves from positions the engine never looks up
    // Moves from a board that was first reached with the other side to move:
    // the book key does not tell the two apart.
    int movesOfOtherSide = 0;
};

struct BuiltBook {
    std::vector<std::uint8_t> bytes;  // the book file
    BuildReport report;
};

// Builds the book file of a repertoire. `engine` must have run its start-up
// (tables and key files loaded); its game position is used as scratch.
BuiltBook buildBook(Engine& engine, std::string_view repertoire);

// The report in words: what was written and what was dropped.
std::string describe(const BuildReport& report);

}  // namespace tarnwick::bookbuilder
