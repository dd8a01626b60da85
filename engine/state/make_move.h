#pragma once
// Making and unmaking moves. Each operation takes the move's index in Moves.

#include "engine.h"

namespace tarnwick {

// Search makes: PlyState[ply] holds a copy of the parent record on entry.
void makeMove(Engine& engine, long i);
void makeMoveNoCastling(Engine& engine, long i);
void makeCapture(Engine& engine, long i);

// The check test of the move at index i, just made, against the king of
// `side` on kingSquare: the check code goes into the move's kind byte, where
// the evasion generator and the tables read it, and is returned.
std::int16_t markCheckCode(Engine& engine, long i, std::int16_t kingSquare, std::int16_t side);

// Applies a move to the game position (PlyState[0], book key included).
// Leaves the score change, seen from the mover, in staticScore.
void applyGameMove(Engine& engine, long i);

// Takes a search move back: board, piece counts and castling rights.
void unmakeMove(Engine& engine, long i);
// The same without touching the piece counts.
void unmakeBoard(Engine& engine, long i);

}  // namespace tarnwick
