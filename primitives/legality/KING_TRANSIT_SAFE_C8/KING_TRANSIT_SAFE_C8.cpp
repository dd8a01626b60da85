/*
 * Checks only the three slider rays from c8 towards white, with an empty point list; the d8 test
 * covers c8's knights, pawns and king.
 */
#include "legality/KING_TRANSIT_SAFE_C8/KING_TRANSIT_SAFE_C8.h"

#include "legality/common/transit_safety.h"

namespace tarnwick::api {

uint8_t KING_TRANSIT_SAFE_C8(CBrd board) {
    return tarnwick::legality::kingTransitSafe<false, 0x02>(board);
}

}  // namespace tarnwick::api
