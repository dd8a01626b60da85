/*
 * Sets up the castling state of a new game: both sides' king-moved values at zero and every listed
 * castling right at 1.
 */
#include "state/castling_rights.h"

namespace tarnwick {

void resetCastlingRights(Engine& engine) {
    PositionState& pos = engine.pos;
    pos.PlyState[0].moved(White) = 0;
    pos.PlyState[0].moved(Black) = 0;
    for (const CastlingMove& cm : CastlingMoves) pos.CastleRight[cm.right] = 1;
}

}  // namespace tarnwick
