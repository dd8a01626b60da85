#include "datafiles/data_files.h"

#include "datafiles/table_checks.h"

namespace tarnwick {

namespace {

LoadStatus readStartBoard(const DataFolders& folders, BoardArray& board) {
    LoadStatus status;
    DataFile file = DataFile::open(format::StartPositionFile, folders, status);
    if (!status.ok()) return status;
    if (!file.covers(0, format::StartPositionBytes))
        return file.tooShort(format::StartPositionBytes);
    for (long cell = BoardLo; cell <= BoardHi; ++cell) board[cell] = file.i16(2 * (cell - BoardLo));
    std::string fault = boardCodesFault(board);
    if (fault.empty()) fault = startBoardFault(board);
    return fault.empty() ? LoadStatus{} : file.fault(fault);
}

// Working copies of the square tables, so that a damaged file changes nothing.
struct SquareTables {
    OffsetArray<std::int16_t, 0, 119> fileOfSquare;
    OffsetArray<std::int16_t, 0, 119> rankOfSquare;
    OffsetArray<std::int16_t, 0, 64> squareList;
};

LoadStatus readSquareTables(const DataFolders& folders, SquareTables& t) {
    LoadStatus status;
    DataFile file = DataFile::open(format::TranslationFile, folders, status);
    if (!status.ok()) return status;
    if (!(status = readRegion(file, format::FileOfSquareRegion, t.fileOfSquare)).ok())
        return status;
    if (!(status = readRegion(file, format::RankOfSquareRegion, t.rankOfSquare)).ok())
        return status;
    if (!(status = readRegion(file, format::SquareListRegion, t.squareList)).ok()) return status;
    std::string fault = squareTablesFault(t.squareList, t.fileOfSquare, t.rankOfSquare);
    return fault.empty() ? LoadStatus{} : file.fault(fault);
}

// The check test, the legality filters and the root move bonuses read these
// tables: without them the engine would play illegal or senseless moves, so a
// missing file stops start-up like a short one.
LoadStatus loadLineTables(Engine& engine, const DataFolders& folders) {
    LoadStatus status;
    DataFile file = DataFile::open(format::DoubleVectorFile, folders, status);
    if (!status.ok()) return status;
    if (!file.covers(0, format::DoubleVectorBytes)) return file.tooShort(format::DoubleVectorBytes);
    // Both tables follow from the board's geometry: a damaged entry would let
    // a pinned piece move or miss a check, so any difference stops the start.
    for (long i = 0; i < format::LineTableCells; ++i) {
        std::string fault = lineDirectionFault(file.i16(2 * i), i);
        if (fault.empty()) fault = squareRelationFault(file.i16(format::LineTableBytes + 2 * i), i);
        if (!fault.empty()) return file.fault(fault);
    }
    BoardTables& t = engine.tables;
    for (long i = 0; i < format::LineTableCells; ++i) {
        t.LineDirection[i] = file.i16(2 * i);
        t.SquareRelation[i] = file.i16(format::LineTableBytes + 2 * i);
    }
    return {};
}

// Working copies of the tables that the translation file fills from offset 976.
struct ConstantTables {
    decltype(BoardTables::OrderTable) orderTable;
    decltype(BoardTables::EvasionTable) evasionTable;
    decltype(BoardTables::PawnFileValue) pawnFileValue;
    decltype(BoardTables::PawnMaskCode) pawnMaskCode;
    decltype(BoardTables::PhaseWeight) phaseWeight;
};

// The step regions fill entries 1..8 only: the rest of both tables (capture
// values, knight jumps) is set in code, and a pair aimed there would turn a
// knight jump into a step off the board.
constexpr long FirstStep = 1;
constexpr long LastStep = 8;

LoadStatus readConstantTables(const DataFile& file, const BoardTables& current, ConstantTables& t) {
    LoadStatus status;
    if (!(status = readRegion(file, format::OrderStepsRegion, t.orderTable, FirstStep, LastStep))
             .ok())
        return status;
    if (!(status =
              readRegion(file, format::EvasionStepsRegion, t.evasionTable, FirstStep, LastStep))
             .ok())
        return status;
    if (!(status = readRegion(file, format::PawnFileValueRegion, t.pawnFileValue)).ok())
        return status;
    if (!(status = readRegion(file, format::PawnMaskCodeRegion, t.pawnMaskCode)).ok())
        return status;
    if (!(status = readRegion(file, format::PhaseWeightRegion, t.phaseWeight)).ok()) return status;
    for (std::string fault :
         {directionStepsFault(t.orderTable.zero()), directionStepsFault(t.evasionTable.zero()),
          pawnMaskFault(t.pawnMaskCode, current.FileOfSquare), phaseWeightFault(t.phaseWeight)}) {
        if (!fault.empty()) return file.fault(fault);
    }
    return {};
}

// The last three regions of the file fill tables that nothing reads; they
// are not loaded.
LoadStatus loadTranslationTables(Engine& engine, const DataFolders& folders) {
    if (folders.locate(format::TranslationFile).empty()) return {};
    LoadStatus status;
    DataFile file = DataFile::open(format::TranslationFile, folders, status);
    if (!status.ok()) return status;
    BoardTables& t = engine.tables;
    ConstantTables read{t.OrderTable, t.EvasionTable, t.PawnFileValue, t.PawnMaskCode,
                        t.PhaseWeight};
    if (!(status = readConstantTables(file, t, read)).ok()) return status;
    t.OrderTable = read.orderTable;
    t.EvasionTable = read.evasionTable;
    t.PawnFileValue = read.pawnFileValue;
    t.PawnMaskCode = read.pawnMaskCode;
    t.PhaseWeight = read.phaseWeight;
    return {};
}

}  // namespace

LoadStatus loadStartPosition(Engine& engine, const DataFolders& folders) {
    BoardArray board{};
    LoadStatus status = readStartBoard(folders, board);
    if (!status.ok()) return status;
    BoardTables& t = engine.tables;
    SquareTables squares{t.FileOfSquare, t.RankOfSquare, t.SquareList};
    if (!(status = readSquareTables(folders, squares)).ok()) return status;
    engine.pos.Board = board;
    t.FileOfSquare = squares.fileOfSquare;
    t.RankOfSquare = squares.rankOfSquare;
    t.SquareList = squares.squareList;
    return {};
}

LoadStatus loadTables(Engine& engine, const DataFolders& folders) {
    LoadStatus status = loadLineTables(engine, folders);
    if (!status.ok()) return status;
    return loadTranslationTables(engine, folders);
}

}  // namespace tarnwick
