/*
 * Sorts records first..last by score, best first, exchanging entire records, so that every byte of
 * a record moves with it.
 */
#include "ordering/ORDER_RANGE_WHOLE/ORDER_RANGE_WHOLE.h"

#include "ordering/common/quicksort.h"

namespace tarnwick::api {

void ORDER_RANGE_WHOLE(Mv list, S first, S last) {
    tarnwick::ordering::orderRange<tarnwick::ordering::WholeRecordBytes>(list, *first, *last);
}

}  // namespace tarnwick::api
