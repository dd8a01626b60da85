/*
 * Builds position keys from the four loaded key tables and precomputes the key change of each
 * castling and each en passant capture. Every playing square contributes one entry, empty squares
 * included, so a move's key change XORs out the old piece-or-empty entry of a square and XORs in
 * the new one. loadKeyTables must succeed before computeKeyDeltas runs, since the deltas are read
 * from the tables it fills; computeKeys visits the playing squares through SquareList.
 */
#include "state/keys.h"

#include "datafiles/table_checks.h"
#include "platform/primitives.h"
#include "state/castling_moves.h"
#include "tarnwick/data_format.h"

namespace tarnwick {

namespace {

constexpr KeyTableIndex AllKeyTables[] = {KeySearchA, KeySearchB, KeyBookA, KeyBookB};

// Key change of piece p leaving `from` (now empty) for the empty square `to`.
std::int32_t shiftDelta(const PieceSquareTable<std::int32_t>& keys, int p, int from, int to) {
    // Four entries: p off `from`, Empty onto `from`, Empty off `to`, p onto `to`; XOR undoes an
    // entry by applying it a second time.
    return keys[pieceSquareIndex(p, from)] ^ keys[pieceSquareIndex(Empty, from)] ^
           keys[pieceSquareIndex(p, to)] ^ keys[pieceSquareIndex(Empty, to)];
}

void computeCastlingDeltas(PositionState& pos) {
    for (const CastlingMove& cm : CastlingMoves) {
        const Piece king = cm.side == White ? WhiteKing : BlackKing;
        const Piece rook = cm.side == White ? WhiteRook : BlackRook;
        for (KeyTableIndex t : AllKeyTables) {
            const auto& keys = keyTable(pos, t);
            // One delta per castling and table moves king and rook together, so a castling costs a
            // single XOR per key.
            pos.CastleKeyDelta[static_cast<std::size_t>(keyDeltaOf(cm))][t] =
                shiftDelta(keys, king, cm.kingFrom, cm.kingTo) ^
                shiftDelta(keys, rook, cm.rookFrom, cm.rookTo);
        }
    }
}

// One en passant capture: the own pawn goes from `from` to `to` and the enemy
// pawn on `taken` disappears.
void storeEnPassantDelta(PositionState& pos, Piece own, Piece enemy, int from, int to, int taken) {
    // A pawn on an edge file has one diagonal that lands outside the board; that capture gets no
    // delta.
    if (pos.Board[to] == OffBoard) return;
    for (KeyTableIndex t : AllKeyTables) {
        const auto& keys = keyTable(pos, t);
        // Besides the pawn's shift, the taken pawn's entry on its square is replaced by that
        // square's empty entry.
        pos.EnPassantKeyDelta[t][static_cast<std::size_t>(from + EnPassantStride * to)] =
            shiftDelta(keys, own, from, to) ^ keys[pieceSquareIndex(enemy, taken)] ^
            keys[pieceSquareIndex(Empty, taken)];
    }
}

// White captures from its fifth rank (row 3), black from its fourth (row 4).
void computeEnPassantDeltas(PositionState& pos) {
    // Example: a white pawn on 0x33 takes to 0x22 or 0x24, and the pawn it takes stands at to +
    // 16, on 0x32 or 0x34, beside it.
    for (int from = 0x30; from <= 0x37; ++from) {
        for (int to : {from - 17, from - 15}) {
            storeEnPassantDelta(pos, WhitePawn, BlackPawn, from, to, to + 16);
        }
    }
    for (int from = 0x40; from <= 0x47; ++from) {
        for (int to : {from + 15, from + 17}) {
            storeEnPassantDelta(pos, BlackPawn, WhitePawn, from, to, to - 16);
        }
    }
}

std::string keyLoadMessage(std::int16_t result) {
    using namespace format;
    switch (result) {
        case KeyFileAMissing:
        case KeyFileBMissing: {
            const char* name = result == KeyFileAMissing ? KeyFileA : KeyFileB;
            return std::string("cannot find ") + name + " (looked in " +
                   DataFolders::standard().describe() + ")";
        }
        case KeyFileAShort:
        case KeyFileBShort:
            return std::string(result == KeyFileAShort ? KeyFileA : KeyFileB) +
                   ": file too short: fewer than " + std::to_string(KeyFileBytes) + " bytes";
        default:
            return "key files not loaded: code " + std::to_string(result);
    }
}

}  // namespace

LoadStatus loadKeyTables(Engine& engine) {
    PositionState& pos = engine.pos;
    std::int16_t result =
        prim::LOAD_HASH_CODES(engine.tables.SquareList.zero(), pos.SearchKeyA.zero(),
                              pos.SearchKeyB.zero(), pos.BookKeyA.zero(), pos.BookKeyB.zero());
    if (result != format::KeysLoaded) return {keyLoadMessage(result)};
    // The book keys are the files' values as they are; the search keys the
    // same but for one lowered value.
    for (KeyTableIndex t : {KeyBookA, KeyBookB}) {
        // The first book table with a fault stops the load, and the message names that table's
        // file.
        const std::string fault = keyValuesFault(keyTable(pos, t).zero());
        if (!fault.empty()) {
            return {std::string(t == KeyBookA ? format::KeyFileA : format::KeyFileB) + ": " +
                    fault};
        }
    }
    return {};
}

const PieceSquareTable<std::int32_t>& keyTable(const PositionState& pos, KeyTableIndex table) {
    switch (table) {
        case KeySearchA:
            return pos.SearchKeyA;
        case KeySearchB:
            return pos.SearchKeyB;
        case KeyBookA:
            return pos.BookKeyA;
        case KeyBookB:
            // Falls through to the return below, which any value outside the four cases also
            // reaches.
            break;
    }
    return pos.BookKeyB;
}

PositionKeys computeKeys(const Engine& engine) {
    const PositionState& pos = engine.pos;
    PositionKeys keys;
    // Keys start at zero; each of the 64 listed squares folds in one entry per table.
    for (int k = 1; k <= 64; ++k) {
        int s = engine.tables.SquareList[k];
        int x = pieceSquareIndex(pos.Board[s], s);
        keys.hashA ^= pos.SearchKeyA[x];
        keys.hashB ^= pos.SearchKeyB[x];
        keys.bookHashA ^= pos.BookKeyA[x];
        keys.bookHashB ^= pos.BookKeyB[x];
    }
    return keys;
}

void computeKeyDeltas(Engine& engine) {
    computeCastlingDeltas(engine.pos);
    computeEnPassantDeltas(engine.pos);
}

}  // namespace tarnwick
