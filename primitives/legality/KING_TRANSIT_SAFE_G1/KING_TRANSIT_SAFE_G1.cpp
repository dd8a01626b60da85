#include "legality/KING_TRANSIT_SAFE_G1/KING_TRANSIT_SAFE_G1.h"

#include "legality/common/transit_safety.h"

namespace tarnwick::api {

namespace {

using namespace tarnwick;
using tarnwick::legality::PointTest;

// Knights, pawns and pieces that reach f1 or g1 from the second and third
// ranks. g2 refuses whatever black piece stands there; h2 is looked at only for
// a knight or a pawn.
constexpr PointTest G1Points[] = {
    {0x63, BlackKnight, BlackKnight},  // d2
    {0x54, BlackKnight, BlackKnight},  // e3
    {0x56, BlackKnight, BlackKnight},  // g3
    {0x64, BlackKnight, BlackKnight},  // e2
    {0x57, BlackKnight, BlackKnight},  // h3
    {0x67, BlackKnight, BlackKnight},  // h2
    {0x64, BlackPawn, BlackPawn},      // e2
    {0x65, BlackPawn, BlackPawn},      // f2
    {0x67, BlackPawn, BlackPawn},      // h2
    {0x66, BlackPawn, BlackKing},      // g2
};

}  // namespace

uint8_t KING_TRANSIT_SAFE_G1(CBrd board) {
    return legality::kingTransitSafe<true, 0x76>(board, G1Points);
}

}  // namespace tarnwick::api
