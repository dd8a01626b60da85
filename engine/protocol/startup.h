#pragma once
// The whole initialisation that "uci" runs between its two "uciok" lines.

#include <string>

#include "engine.h"

namespace tarnwick {

struct StartUpResult {
    bool ok = true;
    std::string message;  // why start-up failed, naming the file
};

// Loads the data and key files, builds every constant table, prepares the
// piece-square tables, empties the transposition table and computes the start
// position's state. Running it again gives the same tables.
StartUpResult startUp(Engine& engine);

}  // namespace tarnwick
