// The translation file: square numbering, direction steps and the pawn and
// material tables of the static score.

#include <bit>

#include "byte_writer.h"
#include "generators.h"
#include "tarnwick/board.h"
#include "tarnwick/data_format.h"

namespace tarnwick::tools {

namespace {

// Direction codes 1..8 in the engine's fixed order: rook lines, then bishop lines.
constexpr int DirectionSteps[8] = {16, -16, -1, 1, -15, 15, -17, 17};

// A file's pawn mask has one bit per rank 2..7; two or more bits set means
// doubled pawns, and each further pawn on the file costs this much.
constexpr int DoubledPawnPenalty = 35;
constexpr int MaskValues = 64;

// Weight of each piece kind in its side's material weight. Pawn and rook are
// fixed by move making; knight 1 and bishop 2 keep a lone minor piece or two
// knights below the material-draw threshold of 3, and not two bishops or
// bishop and knight.
constexpr int PhaseWeightOfKind[7] = {0, 32, 1, 2, 512, 1024, 0};

// Playing squares in reading order, a8 first.
template <typename Visit>
void forEachSquare(Visit visit) {
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) visit(row * 8 + col + 1, squareAt(row, col));
    }
}

void writeSquareTables(ByteWriter& out) {
    out.padTo(format::FileOfSquareRegion.offset);
    forEachSquare([&](int, Square s) { out.pair(s, colOf(s) + 1); });
    out.padTo(format::RankOfSquareRegion.offset);
    forEachSquare([&](int, Square s) { out.pair(s, rowOf(s) + 1); });
    out.padTo(format::SquareListRegion.offset);
    forEachSquare([&](int k, Square s) { out.pair(k, s); });
}

void writeSteps(ByteWriter& out, format::Region region) {
    out.padTo(region.offset);
    for (int d = 1; d <= 8; ++d) out.pair(d, DirectionSteps[d - 1]);
}

void writePawnTables(ByteWriter& out) {
    out.padTo(format::PawnFileValueRegion.offset);
    for (int mask = 0; mask < MaskValues; ++mask) {
        out.pair(mask, std::popcount(static_cast<unsigned>(mask)) >= 2 ? DoubledPawnPenalty : 0);
    }
    // Rank 2 (row 6) adds bit 0 up to rank 7 (row 1) adding bit 5.
    out.padTo(format::PawnMaskCodeRegion.offset);
    forEachSquare([&](int, Square s) {
        int row = rowOf(s);
        if (row >= 1 && row <= 6) out.pair(s, 1 << (6 - row));
    });
}

void writePhaseWeights(ByteWriter& out) {
    out.padTo(format::PhaseWeightRegion.offset);
    for (int p = WhitePawn; p <= BlackKing; ++p) out.pair(p, PhaseWeightOfKind[kindOf(p)]);
}

}  // namespace

FileImage translationImage() {
    ByteWriter out;
    writeSquareTables(out);
    writeSteps(out, format::OrderStepsRegion);
    writeSteps(out, format::EvasionStepsRegion);
    writePawnTables(out);
    writePhaseWeights(out);
    out.padTo(format::TranslationBytes);
    return out.bytes();
}

}  // namespace tarnwick::tools
