/*
 * Checks only the three slider rays from c1 towards black, with an empty point list; the d1 test
 * covers c1's knights, pawns and king.
 */
#include "legality/KING_TRANSIT_SAFE_C1/KING_TRANSIT_SAFE_C1.h"

#include "legality/common/transit_safety.h"

namespace tarnwick::api {

uint8_t KING_TRANSIT_SAFE_C1(CBrd board) {
    return tarnwick::legality::kingTransitSafe<true, 0x72>(board);
}

}  // namespace tarnwick::api
