#pragma once
// The game position and everything that moves change: board, move lists,
// per-ply records, piece counts, castling rights and keys.

#include <array>
#include <cstdint>
#include <vector>

#include "tarnwick/board.h"
#include "tarnwick/offset_array.h"
#include "tarnwick/ply_state.h"

namespace tarnwick {

// Key change of each castling, per key table (search A, search B, book A, book B).
enum CastlingIndex { CastleWhiteShort, CastleWhiteLong, CastleBlackShort, CastleBlackLong };
enum KeyTableIndex { KeySearchA, KeySearchB, KeyBookA, KeyBookB };

// En passant key deltas are stored at from + 88 * to.
constexpr int EnPassantStride = 88;
constexpr int EnPassantDeltaCount = 88 * 104;

struct PositionState {
    BoardArray Board{};
    // Every move list: the root list from 0, ply p's list at p * 125, and the
    // special records below 0 (last game move, zero record, sentinel).
    MoveArray Moves{};
    PlyStateArray PlyState{};
    OffsetArray<std::int16_t, 0, 12> PieceCount{};
    CastleRightArray CastleRight{};
    OffsetArray<MoveRecord, 0, 125> RootMoves{};

    std::int16_t sideToMove = 0;
    std::int16_t gameMoveCount = 0;
    std::int16_t ply = 0;
    std::int16_t lastRootIndex = 0;
    std::int16_t bestMoveIndex = 0;

    // Keys. The search pair lives in PlyState; the book pair only for the game.
    PieceSquareTable<std::int32_t> SearchKeyA{};
    PieceSquareTable<std::int32_t> SearchKeyB{};
    PieceSquareTable<std::int32_t> BookKeyA{};
    PieceSquareTable<std::int32_t> BookKeyB{};
    std::int32_t bookHashA = 0;
    std::int32_t bookHashB = 0;
    std::array<std::array<std::int32_t, 4>, 4> CastleKeyDelta{};  // [castling][key table]
    std::array<std::vector<std::int32_t>, 4> EnPassantKeyDelta{
        std::vector<std::int32_t>(EnPassantDeltaCount),
        std::vector<std::int32_t>(EnPassantDeltaCount),
        std::vector<std::int32_t>(EnPassantDeltaCount),
        std::vector<std::int32_t>(EnPassantDeltaCount)};

    // The game record: search keys after each game move, entry 0 the start.
    // It grows with the game, so games of any length are accepted.
    std::vector<std::int32_t> HashHistoryA = std::vector<std::int32_t>(351);
    std::vector<std::int32_t> HashHistoryB = std::vector<std::int32_t>(351);

    PlyRecord& root() { return PlyState[0]; }
};

}  // namespace tarnwick
