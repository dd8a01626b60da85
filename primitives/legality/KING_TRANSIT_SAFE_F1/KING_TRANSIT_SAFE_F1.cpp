/*
 * Checks only the three slider rays from f1 towards black, with an empty point list; the g1 test
 * covers f1's knights and pawns.
 */
#include "legality/KING_TRANSIT_SAFE_F1/KING_TRANSIT_SAFE_F1.h"

#include "legality/common/transit_safety.h"

namespace tarnwick::api {

uint8_t KING_TRANSIT_SAFE_F1(CBrd board) {
    return tarnwick::legality::kingTransitSafe<true, 0x75>(board);
}

}  // namespace tarnwick::api
