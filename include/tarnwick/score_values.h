#pragma once
// The score values with a meaning of their own, each named once. Scores are
// 16-bit and seen from the side that moved into a node (lower is better for
// the side to move); a mate is worth MateScore less the ply it happens at.

#include <cstdint>

namespace tarnwick {

// A node whose side to move is in check without a move scores this less its
// ply. Nothing scores higher, so it also stands for "no move searched yet"
// and for a checking move that leaves no legal reply.
constexpr std::int16_t MateScore = 32766;
// Stalemate, a repetition, too little material to win.
constexpr std::int16_t DrawScore = 0;
// The move into the node was refused by make (an impossible castling): below
// every real score, so that no parent picks it.
constexpr std::int16_t RefusedMoveScore = -32767;

// Scores beyond +-MateBound are mates; an iteration whose best lies below
// -MateBound has every root move mated.
constexpr std::int16_t MateBound = 32600;
// Root scores beyond +-this are reported and remembered as mates, and the
// quiescence search orders a mating improvement by its own history.
constexpr std::int16_t RootMateBound = 32599;
// Table entries beyond +-this hold mate scores that carry the storing ply.
constexpr std::int16_t StoredMateBound = 32500;

// The window that excludes nothing: the root's bounds before any move.
constexpr std::int16_t FullWindowAlpha = MateScore;
constexpr std::int16_t FullWindowBeta = -MateScore;

}  // namespace tarnwick
