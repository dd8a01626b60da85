#pragma once
// The whole initialisation that "uci" runs before its "uciok".

#include <string>
#include <vector>

#include "engine.h"
#include "tarnwick/data_path.h"

namespace tarnwick {

struct StartUpResult {
    bool ok = true;
    std::string message;  // why start-up failed, naming the file
    // What the interface should know although the engine plays on (a file
    // that differs from the build's, a book it plays without).
    std::vector<std::string> notes;
};

// Binds every primitive library, loads the data and key files, builds every constant table,
// prepares the piece-square tables, empties the transposition table and computes the start
// position's state. Running it again gives the same tables. On failure the
// engine must not play: its tables are incomplete.
StartUpResult startUp(Engine& engine);
// The same with the data files (not the key files) looked up in `folders`.
StartUpResult startUp(Engine& engine, const DataFolders& folders);

}  // namespace tarnwick
