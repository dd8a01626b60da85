#include "legality/KING_TRANSIT_SAFE_D8/KING_TRANSIT_SAFE_D8.h"

#include "legality/common/transit_safety.h"

namespace tarnwick::api {

namespace {

using namespace tarnwick;
using tarnwick::legality::PointTest;

// Knights, pawns and the king that reach d8 or c8 from the seventh and sixth
// ranks.
constexpr PointTest D8Points[] = {
    {0x15, WhiteKnight, WhiteKnight},  // f7
    {0x14, WhiteKnight, WhiteKnight},  // e7
    {0x24, WhiteKnight, WhiteKnight},  // e6
    {0x22, WhiteKnight, WhiteKnight},  // c6
    {0x21, WhiteKnight, WhiteKnight},  // b6
    {0x10, WhiteKnight, WhiteKnight},  // a7
    {0x11, WhiteKnight, WhiteKnight},  // b7
    {0x14, WhitePawn, WhitePawn},      // e7
    {0x12, WhitePawn, WhitePawn},      // c7
    {0x11, WhitePawn, WhitePawn},      // b7
    {0x11, WhiteKing, WhiteKing},      // b7
    {0x12, WhiteKing, WhiteKing},      // c7
};

}  // namespace

uint8_t KING_TRANSIT_SAFE_D8(CBrd board) {
    return legality::kingTransitSafe<false, 0x03>(board, D8Points);
}

}  // namespace tarnwick::api
