#pragma once
// The one object that owns every table and scalar of the engine. It is
// created once, zero-filled, and never resized; tests create as many as they
// like. Its size calls for heap allocation (makeEngine).

#include <memory>

#include "book/book.h"
#include "datafiles/board_tables.h"
#include "eval/eval_tables.h"
#include "evasion/evasion_state.h"
#include "protocol/protocol_state.h"
#include "search/search_state.h"
#include "state/position_state.h"

namespace tarnwick {

struct Engine {
    PositionState pos;
    BoardTables tables;
    EvalTables eval;
    SearchState search;
    EvasionState evasion;
    ProtocolState protocol;
    BookState book;
};

inline std::unique_ptr<Engine> makeEngine() {
    return std::make_unique<Engine>();
}

}  // namespace tarnwick
