#pragma once
// A started engine in a chosen game position with the search state that root
// preparation leaves, and the calls a depth-0 node makes into the
// quiescence. Expected values come from the chess oracle, the engine's own
// makes (whose score changes unit/state/make_move_test.cpp pins to values
// worked out by hand) and keys computed from scratch, not from the search.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine.h"
#include "state/keys.h"
#include "support/game_snapshot.h"

namespace tarnwick::test {

struct QsCall {
    std::int16_t alpha = 32767;
    std::int16_t beta = -32767;
    std::uint8_t searchKind = 0;
    int ply = 1;  // of the quiescence root
};

class SearchFixture {
  public:
    SearchFixture();

    // Game position from a FEN placement; castling rights as in FEN. The
    // tables start afresh as after "uci", so that no earlier position's
    // entries transpose into this one.
    void position(std::string_view placement, int side, std::string_view rights = "-");
    // The search settings of a fresh "go": empty ordering tables, first root
    // move, iteration 5, no deadline in sight.
    void prepareSearch();

    Engine& engine() { return *engine_; }
    SearchState& search() { return engine_->search; }
    HashTables& hash() { return engine_->hash; }
    PositionState& pos() { return engine_->pos; }

    GameSnapshot gameState() const;

    // The records of a line of moves from the game position, by the oracle:
    // "e2e4", "e7e8q", castling as the king's move ("e1g1").
    std::vector<MoveRecord> line(std::initializer_list<std::string_view> moves) const;
    // The board after a line, and its keys computed from scratch.
    BoardArray boardAfterLine(std::initializer_list<std::string_view> moves) const;
    PositionKeys keysAfterLine(std::initializer_list<std::string_view> moves);
    PositionKeys keysOf(const BoardArray& board);
    // The static score after a line, seen from the side to move in the game
    // position (the mover of the line's first move): the first move made as
    // the quiescence root makes it, the rest as captures, and all taken back.
    int scoreAfterLine(std::initializer_list<std::string_view> moves) const;

    // A quiescence root for `move` of the game position, entered at
    // call.ply with the game position as its parent, and the move taken back
    // afterwards. `expanded` is left in lastExpanded, which keeps
    // UntouchedExpanded when the node returns before its check test.
    std::int16_t quiescenceRootFor(const MoveRecord& move, const QsCall& call = {});
    static constexpr std::uint8_t UntouchedExpanded = 9;
    std::uint8_t lastExpanded = UntouchedExpanded;

  private:
    std::unique_ptr<Engine> engine_;
};

// The oracle's record of `text` among the moves of `side` on `board`.
MoveRecord oracleMove(const BoardArray& board, int side, std::string_view text,
                      unsigned castling = 0b1111);

}  // namespace tarnwick::test
