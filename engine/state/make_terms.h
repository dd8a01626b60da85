#pragma once
// Fixed terms of move making. The piece-square values, material values and
// pawn-file values come from tables; these few are written into the move
// rules themselves.

#include <cstdint>

namespace tarnwick {

// Piece kinds as PieceKind gives them.
constexpr int PawnKind = 1;
constexpr int RookKind = 4;

// Material weights that make subtracts directly: a pawn leaving the board or
// promoting, a rook being captured.
constexpr int PawnWeight = 32;
constexpr int RookWeight = 512;

// A pawn is worth 120 in every capture and promotion term.
constexpr int PawnValue = 120;

// Castling is worth 30 to the side that castles; losing an unused right
// with the king still at home costs the same.
constexpr int CastlingTerm = 30;
// Capturing a rook: its value, or 30 more when the capture also takes away
// a right that the enemy, king still unmoved, could have used.
constexpr int RookCaptureValue = 670;
constexpr int RookAtHomeCaptureValue = 700;

// Pawn moves from these squares on count as advanced: white from below 64
// (a4, the first square past its fifth rank), black from above 55 (h5, the
// last square before its fifth rank).
constexpr int WhiteFifthRankEnd = 64;
constexpr int SquareBeforeBlackFifthRank = 55;

// The game position counts king moves in the king-moved byte.
constexpr int KingMovedMost = 255;

}  // namespace tarnwick
