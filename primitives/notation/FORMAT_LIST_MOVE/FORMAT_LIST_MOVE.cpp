/*
 * Formats the list record at the given index as coordinate text; castling records give the king's
 * move.
 */
#include "notation/FORMAT_LIST_MOVE/FORMAT_LIST_MOVE.h"

#include "notation/common/move_text.h"

namespace tarnwick::api {

MoveText FORMAT_LIST_MOVE(CMv list, B index) {
    return tarnwick::notation::formatRecord(list[*index]);
}

}  // namespace tarnwick::api
