#pragma once
// Engines for the move-making tests: every table that making and unmaking
// read, and a game position set from a FEN placement.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine.h"
#include "support/chess_oracle.h"

namespace tarnwick::test {

// An engine after start-up, in the start position, white to move.
std::unique_ptr<Engine> makeTestEngine();

// Replaces the game position: board from the placement, the root state
// computed from it, rights given as in FEN ("KQkq", "-"), no previous move.
void setGamePosition(Engine& engine, std::string_view placement, int side,
                     std::string_view rights = "KQkq");

// The oracle's legal moves for the side to move: castling as far as
// CastleRight and the king-moved byte of `record` allow, en passant after
// `lastMove`.
std::vector<MoveRecord> oracleLegalMoves(const PositionState& p, const PlyRecord& record,
                                         const MoveRecord& lastMove);
// The same for the game position: PlyState[0], Moves[-1] as the previous move.
std::vector<MoveRecord> oracleLegalMoves(const Engine& engine);
// The oracle's legal moves with the castlings that `rights` allow, for tests
// that follow the rights themselves instead of reading the engine's.
std::vector<MoveRecord> oracleLegalMoves(const PositionState& p, CastlingRights rights,
                                         const MoveRecord& lastMove);

// The castlings the engine still allows: a right in CastleRight whose king has
// not moved.
CastlingRights engineCastlingRights(const PositionState& p, const PlyRecord& record);

// The legal move of the game position written as text ("e2e4", "e7e8q",
// "e1g1"), found among the oracle's moves; throws when there is none.
MoveRecord legalMove(const Engine& engine, std::string_view text);

// The record of a pawn's double step, as the previous move of a position.
MoveRecord doubleStep(Piece pawn, std::string_view from, std::string_view to);

inline constexpr std::string_view StartPlacement = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

}  // namespace tarnwick::test
