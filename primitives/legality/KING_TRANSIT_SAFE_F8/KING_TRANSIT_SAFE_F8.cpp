/*
 * Checks only the three slider rays from f8 towards white, with an empty point list; the g8 test
 * covers f8's knights.
 */
#include "legality/KING_TRANSIT_SAFE_F8/KING_TRANSIT_SAFE_F8.h"

#include "legality/common/transit_safety.h"

namespace tarnwick::api {

uint8_t KING_TRANSIT_SAFE_F8(CBrd board) {
    return tarnwick::legality::kingTransitSafe<false, 0x05>(board);
}

}  // namespace tarnwick::api
