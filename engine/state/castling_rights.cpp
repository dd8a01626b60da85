#include "state/castling_rights.h"

namespace tarnwick {

void resetCastlingRights(Engine& engine) {
    PositionState& pos = engine.pos;
    pos.PlyState[0].moved(White) = 0;
    pos.PlyState[0].moved(Black) = 0;
    for (int right : {RightWhiteShort, RightWhiteLong, RightBlackShort, RightBlackLong}) {
        pos.CastleRight[right] = 1;
    }
}

}  // namespace tarnwick
