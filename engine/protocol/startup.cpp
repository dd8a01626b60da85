#include "protocol/startup.h"

#include "datafiles/data_files.h"
#include "eval/piece_square.h"
#include "eval/static_score.h"
#include "protocol/constant_tables.h"
#include "search/table_size.h"
#include "state/castling_rights.h"
#include "state/keys.h"

namespace tarnwick {

namespace {

StartUpResult failed(const LoadStatus& status) {
    return {false, status.error};
}

}  // namespace

StartUpResult startUp(Engine& engine) {
    return startUp(engine, DataFolders::standard());
}

StartUpResult startUp(Engine& engine, const DataFolders& folders) {
    // 1-2. The board and the square tables come first: everything below is
    // laid out through SquareList.
    engine.pos.sideToMove = White;
    LoadStatus status = loadStartPosition(engine, folders);
    if (!status.ok()) return failed(status);

    // 3. Constant tables, in code and from the data files, in the order in
    // which they overwrite one another (OrderTable is written by four steps).
    setSearchConstants(engine);
    if (!(status = loadTables(engine, folders)).ok()) return failed(status);
    buildPieceSquareTables(engine.eval, engine.tables);
    setPieceConstants(engine);
    setCaptureOrderValues(engine);

    // 4. Adjusting right after the build keeps a repeated start-up from
    // adding the adjustments twice.
    adjustPieceSquareTables(engine.eval, engine.tables);

    // 5-6. Keys, then the castling and en passant changes made from them.
    if (!(status = loadKeyTables(engine)).ok()) return failed(status);
    computeKeyDeltas(engine);

    // 7-10. An empty transposition table and the start position's state.
    markTableAEmpty(engine.search);
    recomputeRootState(engine);
    resetCastlingRights(engine);
    engine.protocol.foregroundSearch = 1;
    engine.protocol.started = true;
    return {};
}

}  // namespace tarnwick
