#include "legality/KING_TRANSIT_SAFE_C1/KING_TRANSIT_SAFE_C1.h"

#include "legality/common/transit_safety.h"

uint8_t KING_TRANSIT_SAFE_C1(CBrd board) {
    return tarnwick::legality::kingTransitSafe<true, 0x72>(board);
}
