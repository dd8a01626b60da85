#pragma once
// Position keys from scratch, and the precomputed key changes of castling and
// en passant, the two moves that the four-key update does not cover.

#include <cstdint>

#include "datafiles/data_file.h"
#include "engine.h"

namespace tarnwick {

struct PositionKeys {
    std::int32_t hashA = 0;
    std::int32_t hashB = 0;
    std::int32_t bookHashA = 0;
    std::int32_t bookHashB = 0;

    friend bool operator==(const PositionKeys&, const PositionKeys&) = default;
};

// The keys of the position on Board: for every playing square, the entry of
// the piece on it (or of the empty square) in each key table, XOR-ed together.
PositionKeys computeKeys(const Engine& engine);

// Reads both key files into the four key tables (SquareList must be loaded).
// A missing or short key file gives a message naming it and changes nothing.
LoadStatus loadKeyTables(Engine& engine);

// The key table of a KeyTableIndex.
const PieceSquareTable<std::int32_t>& keyTable(const PositionState& pos, KeyTableIndex table);

// Fills CastleKeyDelta and EnPassantKeyDelta from the loaded key tables.
// En passant captures whose destination is off the board are skipped.
void computeKeyDeltas(Engine& engine);

inline std::int32_t enPassantKeyDelta(const PositionState& pos, KeyTableIndex table, int from,
                                      int to) {
    return pos.EnPassantKeyDelta[table][static_cast<std::size_t>(from + EnPassantStride * to)];
}

}  // namespace tarnwick
