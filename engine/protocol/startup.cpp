#include "protocol/startup.h"

#include <cstddef>
#include <cstring>

#include "book/book.h"
#include "datafiles/data_files.h"
#include "eval/material_values.h"
#include "eval/piece_square.h"
#include "eval/static_score.h"
#include "integrity/installed_files.h"
#include "platform/primitives.h"
#include "protocol/constant_tables.h"
#include "search/search_constants.h"
#include "search/table_size.h"
#include "state/castling_rights.h"
#include "state/keys.h"

namespace tarnwick {

namespace {

// A repeated "uci" starts afresh: no root list, answer, pending "go",
// refusal, mate seen or last move of an earlier game may act on the start
// position it loads. The channel and the book setting stay.
void forgetGame(Engine& engine) {
    ProtocolState& protocol = engine.protocol;
    platform::LineChannel* channel = protocol.channel;
    // The options the interface set stay; everything about the game goes.
    const std::int16_t ownBook = protocol.ownBook;
    const int multiPv = protocol.multiPv;
    const bool ponderAllowed = protocol.ponderAllowed;
    const int moveOverheadMs = protocol.moveOverheadMs;
    const StrengthLevel level = protocol.level;
    const bool analyseMode = protocol.analyseMode;
    protocol = ProtocolState{};
    protocol.channel = channel;
    protocol.ownBook = ownBook;
    protocol.multiPv = multiPv;
    protocol.ponderAllowed = ponderAllowed;
    protocol.moveOverheadMs = moveOverheadMs;
    protocol.level = level;
    protocol.analyseMode = analyseMode;
    PositionState& p = engine.pos;
    p.gameMoveCount = 0;
    std::memcpy(&p.Moves[LastGameMove], &p.Moves[ZeroMove], offsetof(MoveRecord, spare));
    SearchState& s = engine.search;
    s.lastReport.valid = false;
    s.nodeLimit = 0;
    s.ponderPending = false;
}

StartUpResult failed(const LoadStatus& status) {
    return {false, status.error, {}};
}

}  // namespace

StartUpResult startUp(Engine& engine) {
    return startUp(engine, DataFolders::standard());
}

StartUpResult startUp(Engine& engine, const DataFolders& folders) {
    // Until the last step has run the tables are not to be played on.
    forgetGame(engine);
    // Every library is checked and bound before anything else, so that a
    // missing or damaged one stops the start, not a game.
    if (std::string error = prim::bindEveryPrimitive(); !error.empty()) return {false, error, {}};
    // The board and the square tables come first: everything below is laid
    // out through SquareList.
    engine.pos.sideToMove = White;
    LoadStatus status = loadStartPosition(engine, folders);
    if (!status.ok()) return failed(status);

    // Constant tables, in code and from the data files, in the order in
    // which they overwrite one another (OrderTable is written by four steps).
    setMoveConstants(engine);
    setSearchConstants(engine.search);
    setMaterialValues(engine.eval);
    if (!(status = loadTables(engine, folders)).ok()) return failed(status);
    buildPieceSquareTables(engine.eval, engine.tables);
    setPieceConstants(engine);
    // The book index is read here, with White to move as at every start.
    engine.pos.sideToMove = White;
    loadBookIndex(engine);
    std::vector<std::string> notes;
    if (std::string fault = bookFault(); !fault.empty()) {
        engine.book.BookTable = {};
        notes.push_back(std::move(fault));
    }
    setCaptureOrderValues(engine);

    // Adjusting right after the build keeps a repeated start-up from
    // adding the adjustments twice.
    adjustPieceSquareTables(engine.eval, engine.tables);

    // Keys, then the castling and en passant changes made from them.
    if (!(status = loadKeyTables(engine)).ok()) return failed(status);
    computeKeyDeltas(engine);

    // An empty transposition table and the start position's state.
    markTableAEmpty(engine.hash);
    recomputeRootState(engine);
    resetCastlingRights(engine);
    engine.protocol.tablesReady = true;
    for (std::string& note : dataFileNotes(folders)) notes.push_back(std::move(note));
    return {true, {}, std::move(notes)};
}

}  // namespace tarnwick
