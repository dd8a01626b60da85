#include "legality/KING_TRANSIT_SAFE_D1/KING_TRANSIT_SAFE_D1.h"

#include "legality/common/transit_safety.h"

namespace tarnwick::api {

namespace {

using namespace tarnwick;
using tarnwick::legality::PointTest;

// Knights, pawns and the king that reach d1 or c1 from the second and third
// ranks.
constexpr PointTest D1Points[] = {
    {0x54, BlackKnight, BlackKnight},  // e3
    {0x52, BlackKnight, BlackKnight},  // c3
    {0x51, BlackKnight, BlackKnight},  // b3
    {0x64, BlackKnight, BlackKnight},  // e2
    {0x61, BlackKnight, BlackKnight},  // b2
    {0x60, BlackKnight, BlackKnight},  // a2
    {0x65, BlackKnight, BlackKnight},  // f2
    {0x64, BlackPawn, BlackPawn},      // e2
    {0x62, BlackPawn, BlackPawn},      // c2
    {0x61, BlackPawn, BlackPawn},      // b2
    {0x62, BlackKing, BlackKing},      // c2
    {0x61, BlackKing, BlackKing},      // b2
};

}  // namespace

uint8_t KING_TRANSIT_SAFE_D1(CBrd board) {
    return legality::kingTransitSafe<true, 0x73>(board, D1Points);
}

}  // namespace tarnwick::api
