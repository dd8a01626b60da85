#pragma once
// How a node of the full-width search shapes the depth below it: the node
// rules (extensions, reductions and early returns, once per node after its
// moves are generated) and the move rules (the depth change of one child).
// Every threshold is hand-tuned and part of the engine's playing character.
// Scores follow the node's convention (search/node.h): staticScore is seen
// from the side that moved into the node, lower is better for the side to
// move, alpha is the upper bound and beta the refutation bound below it.

#include <cstdint>

#include "engine.h"

namespace tarnwick {

// How a child is searched: some depth rules hold only for one kind.
enum SearchKind : std::uint8_t {
    FullWindowSearch = 0,
    ReSearch = 1,     // the full window again after a scout that failed to refute
    ScoutSearch = 2,  // a zero-window scout just below alpha
};

// What the node knows when its rules run. sideToMove and ply of the engine are
// the node's own.
struct NodeFacts {
    std::uint8_t depth;
    std::int16_t alpha;
    std::int16_t beta;
    std::int16_t moveReduction;  // how the move into the node was shortened
    std::uint8_t searchKind;     // a SearchKind
    std::int16_t staticScore;    // after the move into the node, from its mover's side
    std::uint8_t checkClass;     // 0 not in check, 6 double check
    bool single;                 // only one reply: by the table, a double check or the list
    std::uint8_t hashDepthHint;  // depth of a usable shallow table entry, else 0
    std::int16_t hashScore;      // that entry's stored score
    std::uint8_t entryType;      // type of the matched entry, 0 when none matched
    std::uint8_t advancedPawnMove;
    bool winningCapture;  // the hash move captured upwards
};

struct NodePlan {
    std::uint8_t newDepth = 0;      // depth of the children, unsigned byte arithmetic
    bool winningCapture = false;    // reduce the quiet moves: a capture already wins
    bool captureProbe = false;      // let the first moves tell whether a capture wins
    std::uint8_t trendState = 0;    // 1 alphas trend the mover's way, 2 the move captured
    std::uint8_t deficitLevel = 0;  // 1..4: reduce captures of pieces below this class
    bool returnsEarly = false;
    std::int16_t earlyScore = 0;  // the value returned when returnsEarly
};

// The node rules. May clear ChecksGiven of the mover (the parent restores it).
NodePlan planNode(Engine& engine, const NodeFacts& facts);

// Depth written into the node's table entries.
std::uint8_t storedDepth(const SearchState& search, int ply, std::uint8_t depth);

// Single-move byte of the node's entries: 1 when the list [first, last] holds
// one move, else 2.
std::uint8_t singleMoveByte(long first, long last);

// Where a move stands in the node's move loop.
enum class MoveRole { FirstCandidate, RunnerUp, Later };

// The depth change of one child: subtracted from newDepth and passed to the
// child as its moveReduction. 1 reduces (and marks the path reduced), negative
// values extend. alphaAtLoop: the node's alpha when the move loop started.
std::int16_t moveDelta(const Engine& engine, const NodePlan& plan, const NodeFacts& facts,
                       MoveRole role, const MoveRecord& move, std::int16_t alphaAtLoop);

// The piece a record takes; castling records keep king squares in that byte,
// so they take nothing.
inline int capturedPiece(const MoveRecord& move) {
    return isCastlingKind(move.kind) ? 0 : move.captured;
}

}  // namespace tarnwick
