#pragma once
// Check-evasion generator: king moves, captures of the checker and
// interpositions, written into Moves from the request's first record on.

#include <cstdint>

#include "engine.h"

namespace tarnwick {

// What the generator needs of the position in check.
struct EvasionRequest {
    long first;         // first free record of the list
    int checkClass;     // 2 direct, 4 discovered, 6 double
    int piecesLeft;     // pieces of the side in check, king included
    int kingSquare;     // the king in check
    long checkingMove;  // index in Moves of the move that gave check
};

// The list it wrote.
struct EvasionList {
    long end;                // one past the last record
    long best;               // the best-ranked record; `first` when the list is empty
    std::int16_t bestScore;  // its rank score; -10000 when the list is empty
};

EvasionList generateEvasions(Engine& engine, const EvasionRequest& request);

}  // namespace tarnwick
