/*
 * Runs the shared cut-off test on a second-table entry only if both its stored check words match.
 */
#include "search/KEYED_BOUND_CUT_TEST/KEYED_BOUND_CUT_TEST.h"

#include "search/common/bound_cut.h"

uint8_t KEYED_BOUND_CUT_TEST(int16_t* alpha, S beta, B depth, B /*rootMoveSerial*/, B ply, Tt table,
                             L slot, L checkA, L checkB) {
    const tarnwick::HashEntry& entry = table[*slot];
    // A mismatch means the slot holds another position: no cut is reported and alpha stays
    // unchanged.
    if (entry.checkA != *checkA || entry.checkB != *checkB) return 0;
    return tarnwick::search::boundCut(entry, *alpha, *beta, *depth, *ply);
}
