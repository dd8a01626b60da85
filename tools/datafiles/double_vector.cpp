// The line table and the relation table of every pair of board squares.

#include <algorithm>
#include <cstdlib>

#include "byte_writer.h"
#include "generators.h"
#include "tarnwick/board.h"
#include "tarnwick/data_format.h"

namespace tarnwick::tools {

namespace {

constexpr int DirectionSteps[8] = {16, -16, -1, 1, -15, 15, -17, 17};
constexpr int Cells = 120;

// Relation codes: the evasion generator treats anything above 2 as a check
// that cannot be blocked, the root bonuses reward 1 and 2.
constexpr int NearSquare = 1;  // other squares at king distance 2
constexpr int FarSquare = 2;   // king distance 3
constexpr int KingStep = 3;
constexpr int KnightJump = 4;

// Direction code 1..8 of the line from a to b, 0 when they share none.
int lineDirection(int a, int b) {
    if (!isPlayingSquare(a) || !isPlayingSquare(b) || a == b) return 0;
    for (int d = 0; d < 8; ++d) {
        for (int s = a + DirectionSteps[d]; isPlayingSquare(s); s += DirectionSteps[d]) {
            if (s == b) return d + 1;
        }
    }
    return 0;
}

int squareRelation(int a, int b) {
    if (!isPlayingSquare(a) || !isPlayingSquare(b) || a == b) return 0;
    int rows = std::abs(rowOf(a) - rowOf(b));
    int cols = std::abs(colOf(a) - colOf(b));
    if (rows * cols == 2) return KnightJump;
    switch (std::max(rows, cols)) {
        case 1:
            return KingStep;
        case 2:
            return NearSquare;
        case 3:
            return FarSquare;
        default:
            return 0;
    }
}

template <typename Relation>
void writeTable(ByteWriter& out, Relation relation) {
    for (int a = 0; a < Cells; ++a) {
        for (int b = 0; b < Cells; ++b) out.i16(relation(a, b));
    }
}

}  // namespace

FileImage doubleVectorImage() {
    ByteWriter out;
    writeTable(out, lineDirection);
    out.padTo(format::LineTableBytes);
    writeTable(out, squareRelation);
    out.padTo(format::DoubleVectorBytes);
    return out.bytes();
}

}  // namespace tarnwick::tools
