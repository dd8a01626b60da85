#include "legality/KING_TRANSIT_SAFE_G8/KING_TRANSIT_SAFE_G8.h"

#include "legality/common/transit_safety.h"

namespace tarnwick::api {

namespace {

using namespace tarnwick;
using tarnwick::legality::PointTest;

// Knights, pawns and pieces that reach f8 or g8 from the seventh and sixth
// ranks. g7 refuses whatever white piece stands there; e7 is looked at only
// for a knight.
constexpr PointTest G8Points[] = {
    {0x24, WhiteKnight, WhiteKnight},  // e6
    {0x26, WhiteKnight, WhiteKnight},  // g6
    {0x27, WhiteKnight, WhiteKnight},  // h6
    {0x13, WhiteKnight, WhiteKnight},  // d7
    {0x14, WhiteKnight, WhiteKnight},  // e7
    {0x17, WhiteKnight, WhiteKnight},  // h7
    {0x17, WhitePawn, WhitePawn},      // h7
    {0x17, WhiteKing, WhiteKing},      // h7
    {0x16, WhitePawn, WhiteKing},      // g7
};

}  // namespace

uint8_t KING_TRANSIT_SAFE_G8(CBrd board) {
    return legality::kingTransitSafe<false, 0x06>(board, G8Points);
}

}  // namespace tarnwick::api
