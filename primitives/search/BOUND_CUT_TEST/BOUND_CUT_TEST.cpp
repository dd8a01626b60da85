/*
 * Applies the shared cut-off test to the entry at slot, narrowing *alpha and returning 1 when the
 * node ends.
 */
#include "search/BOUND_CUT_TEST/BOUND_CUT_TEST.h"

#include "search/common/bound_cut.h"

uint8_t BOUND_CUT_TEST(int16_t* alpha, S beta, B depth, B /*rootMoveSerial*/, B ply, Tt table,
                       L slot) {
    return tarnwick::search::boundCut(table[*slot], *alpha, *beta, *depth, *ply);
}
