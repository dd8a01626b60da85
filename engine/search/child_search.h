#pragma once
// What the full-width node and the two root searches share: the call of one
// child with the path state put back afterwards, the scout with its
// re-search, and the ordering-table updates of an improvement or a cutoff.
// Scores are those of the calling node (search/node.h).

#include <cstdint>

#include "engine.h"
#include "state/make_move.h"

namespace tarnwick {

// Path state that a parent puts back after each child: the child and its
// descendants change it for their own subtree only.
struct PathState {
    std::uint8_t reducedPath;
    std::int16_t whiteChecks;  // ChecksGiven[White]
    std::int16_t blackChecks;  // ChecksGiven[Black]
};

PathState pathStateOf(const SearchState& search);

// How one child is searched, besides its window.
struct ChildCall {
    std::uint8_t depth;          // the child's remaining depth
    std::int16_t moveReduction;  // passed on: 1 reduced, 0 normal, negative extended
    std::uint8_t reducedPath;    // the path flag while the child runs
    PathState restore;           // put back once it returns
};

// The make of the full-width search, into the record of the current ply on
// a copy of the parent's: with the castling rules while either side may
// still castle, without them afterwards. A castling that the position does
// not allow is reported refused; the move must still be taken back.
MadeMove makeSearchMove(Engine& engine, long index, bool castlingRules);

// Searches the move at `index` as a child of the node at the current ply:
// ply goes one deeper, the move is made there (sideToMove is its mover), the
// child searched, and afterwards the path state is put back, ply restored
// and the move taken back. childAlpha and childBeta are the child's own window. Returns the
// child's value negated, the calling node's view.
std::int16_t searchChild(Engine& engine, const ChildCall& call, std::int16_t childAlpha,
                         std::int16_t childBeta, std::uint8_t searchKind, std::uint8_t& expanded,
                         long index);

// The child with the node's full window (alpha, beta).
std::int16_t searchFullWindow(Engine& engine, const ChildCall& call, std::int16_t alpha,
                              std::int16_t beta, std::uint8_t& expanded, long index);

// A zero-window scout just below alpha; only a score inside (beta, alpha)
// is searched again with the full window.
std::int16_t searchScouted(Engine& engine, const ChildCall& call, std::int16_t alpha,
                           std::int16_t beta, std::uint8_t& expanded, long index);

// moveKey of a record: its moving piece on its destination.
int moveKeyOf(const MoveRecord& move);

// History of an improvement at a node with `depth` plies left.
int historyForDepth(const SearchState& search, std::uint8_t depth);

// A move lowered alpha: History keeps ordinary improvements, MateHistory
// (alpha + mateHistoryBase + mateDepthTerm, kept in a byte) the mating ones.
void recordImprovement(SearchState& search, const MoveRecord& move, std::int16_t alpha,
                       int historyValue, int mateDepthTerm);

// A mating refutation is remembered in MateHistory as well.
void recordMateCutoff(SearchState& search, const MoveRecord& move, std::int16_t score,
                      int mateDepthTerm);

// The moves of the side to move in the segment of the current ply.
struct MoveList {
    long end;      // one past the last move
    long cursor1;  // the best-ordered move
    long cursor2;  // the runner-up (cursor1 itself for evasions)
};

// What the generators need of the node, as its make left it.
struct Mover {
    std::int16_t kingToMove;    // king of the side to move
    std::int16_t piecesToMove;  // its pieces, king included
};

// Evasions when in check; otherwise every pseudo-legal move, by the root's
// generator at ply 1 and the node generator below it. lastMove: the move into
// the position. A crowded position can list more moves than a segment holds:
// the surplus runs into the children's segment, which they overwrite, so
// only the best-ordered moves that fit are kept, the best first.
MoveList generateMoves(Engine& engine, long lastMove, std::uint8_t checkClass, const Mover& mover);

// The six bytes that a table entry keeps of a move.
void copyEntryMove(MoveRecord& to, const HashEntry& entry);

// Whether the entry's move fits the board for `side` to make: its piece on
// its from square, what it takes (or an empty square) where the make takes
// it, its bytes those of a move of its kind. A move that does not fit comes
// from another position (two keys alike, or an entry torn by another
// thread's store); made, it would leave a board that its unmake cannot
// restore.
bool entryMoveFits(const PositionState& pos, const HashEntry& entry, int side);

}  // namespace tarnwick
