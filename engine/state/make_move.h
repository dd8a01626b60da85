#pragma once
// Making and unmaking moves. Each operation takes the move's index in Moves.

#include <cstdint>

#include "engine.h"

namespace tarnwick {

// What a search make tells its caller about the position it made.
struct MadeMove {
    // A castling that the position does not allow (or any castling, for the
    // makes without the castling rules): the board is changed, nothing else
    // below is set, and the move is never searched.
    bool refused = false;
    std::int32_t hashA = 0;  // the new position's search keys
    std::int32_t hashB = 0;
    std::int16_t kingToMove = 0;    // king square of the side now to move
    std::int16_t kingMover = 0;     // king square of the side that moved
    std::int16_t piecesToMove = 0;  // pieces of the side now to move, king included
    // The record's byte 5: the captured piece, or for a castling the king's
    // destination square.
    std::int16_t captured = 0;
    // A promotion, or a pawn push or capture of a piece from the mover's
    // fifth rank on.
    std::uint8_t advancedPawn = 0;
    std::int16_t staticScore = 0;  // the new static score, seen from the mover
    // What the unmake needs besides the move: the castling rights the make
    // cleared (0: none). They live here, in what only the make writes, and
    // not in the move's record, whose score a search overwrites while the
    // move is made.
    std::uint8_t moverRight = 0;  // the mover's: by castling or its rook leaving home
    std::uint8_t takenRight = 0;  // the captured rook's
};

// Search makes: PlyState[ply] holds a copy of the parent record on entry.
MadeMove makeMove(Engine& engine, long i);
MadeMove makeMoveNoCastling(Engine& engine, long i);
MadeMove makeCapture(Engine& engine, long i);

// The check test of the move at index i, just made, against the king of
// `side` on kingSquare: the check code goes into the move's kind byte, where
// the evasion generator and the tables read it, and is returned.
std::int16_t markCheckCode(Engine& engine, long i, std::int16_t kingSquare, std::int16_t side);

// Applies a move to the game position (PlyState[0], book key included).
// Returns the score change, seen from the mover, for the caller to add.
std::int16_t applyGameMove(Engine& engine, long i);

// Takes a search move back: board, piece counts and the castling rights
// that its make, which reported `made`, cleared.
void unmakeMove(Engine& engine, long i, const MadeMove& made);
// The same without touching the piece counts.
void unmakeBoard(Engine& engine, long i, const MadeMove& made);

}  // namespace tarnwick
