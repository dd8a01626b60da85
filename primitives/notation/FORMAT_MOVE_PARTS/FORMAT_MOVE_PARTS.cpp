/*
 * Formats a move from its squares and pieces; a suffix is added only when placed differs from
 * moving on a last rank.
 */
#include "notation/FORMAT_MOVE_PARTS/FORMAT_MOVE_PARTS.h"

#include "notation/common/move_text.h"

namespace tarnwick::api {

MoveText FORMAT_MOVE_PARTS(B from, B to, B moving, B placed) {
    return tarnwick::notation::formatMoveParts(*from, *to, *moving, *placed);
}

}  // namespace tarnwick::api
