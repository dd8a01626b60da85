#pragma once
// The game position as the last "position" command left it: what no search,
// count or refused command may change. Shared by the tests and the position
// fuzz target.

#include <cstring>
#include <string>
#include <vector>

#include "state/position_state.h"

namespace tarnwick {

struct GameSnapshot {
    BoardArray board;
    PlyRecord root;
    OffsetArray<std::int16_t, 0, 12> pieceCount;
    CastleRightArray castleRight;
    MoveRecord lastMove;
    std::int16_t sideToMove;
    std::int16_t gameMoveCount;
    std::int32_t bookHashA;
    std::int32_t bookHashB;
    // The game record's keys of the positions before this one (the current
    // one's is the root record's).
    std::vector<std::int32_t> historyA;
    std::vector<std::int32_t> historyB;

    explicit GameSnapshot(const PositionState& p)
        : board(p.Board),
          root(p.PlyState[0]),
          pieceCount(p.PieceCount),
          castleRight(p.CastleRight),
          lastMove(p.Moves[LastGameMove]),
          sideToMove(p.sideToMove),
          gameMoveCount(p.gameMoveCount),
          bookHashA(p.bookHashA),
          bookHashB(p.bookHashB),
          historyA(p.HashHistoryA.begin(), p.HashHistoryA.begin() + p.gameMoveCount),
          historyB(p.HashHistoryB.begin(), p.HashHistoryB.begin() + p.gameMoveCount) {
        // The spare byte is not part of the game record.
        lastMove.spare = 0;
    }

    // The first part of the position that differs from `other` (board,
    // root record, piece counts, castling rights, side to move), or "" when
    // none does: what no search may change.
    std::string differenceFrom(const GameSnapshot& other) const {
        if (std::memcmp(&board, &other.board, sizeof board) != 0) return "board";
        if (!(root == other.root)) return "root record";
        if (std::memcmp(&pieceCount, &other.pieceCount, sizeof pieceCount) != 0) {
            return "piece counts";
        }
        if (std::memcmp(&castleRight, &other.castleRight, sizeof castleRight) != 0) {
            return "castling rights";
        }
        if (sideToMove != other.sideToMove) return "side to move";
        return "";
    }

    // The same for the game record around it (last move, move count, book
    // key, earlier keys): what only a new "position" command changes; root
    // preparation marks the last move's record.
    std::string recordDifferenceFrom(const GameSnapshot& other) const {
        if (std::memcmp(&lastMove, &other.lastMove, sizeof lastMove) != 0) return "last move";
        if (gameMoveCount != other.gameMoveCount) return "game move count";
        if (bookHashA != other.bookHashA || bookHashB != other.bookHashB) return "book key";
        if (historyA != other.historyA || historyB != other.historyB) return "game record";
        return "";
    }

    bool operator==(const GameSnapshot& other) const {
        return differenceFrom(other).empty() && recordDifferenceFrom(other).empty();
    }
};

}  // namespace tarnwick
