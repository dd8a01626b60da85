#pragma once
// The one quicksort behind the three range sorts: highest ordering score
// first, Hoare partition around the score of the middle record. It is not
// stable, and the search's move order depends on exactly how it reorders equal
// scores, so the partition steps must stay as they are.

#include <cstddef>
#include <cstring>

#include "tarnwick/board.h"

namespace tarnwick::ordering {

// Bytes that an exchange moves: the in-tree sort leaves bytes 8 and 9 with
// their slots, the quiescence sort moves whole records.
constexpr std::size_t MoveAndScoreBytes = 8;
constexpr std::size_t WholeRecordBytes = sizeof(MoveRecord);

template <std::size_t Bytes>
void exchange(MoveRecord* list, int a, int b) {
    static_assert(Bytes <= sizeof(MoveRecord));
    unsigned char held[Bytes];
    auto* pa = reinterpret_cast<unsigned char*>(&list[a]);
    auto* pb = reinterpret_cast<unsigned char*>(&list[b]);
    std::memcpy(held, pa, Bytes);
    std::memmove(pa, pb, Bytes);
    std::memcpy(pb, held, Bytes);
}

template <std::size_t Bytes>
void orderRange(MoveRecord* list, int first, int last) {
    if (first >= last) return;
    // Two records, the commonest range at the bottom of the recursion: the
    // partition below exchanges them unless the second scores lower (equal
    // scores trade places too), whichever of the two is the pivot.
    if (last == first + 1) {
        if (list[last].score >= list[first].score) exchange<Bytes>(list, first, last);
        return;
    }
    const int pivot = list[(first + last) / 2].score;
    int i = first;
    int j = last;
    do {
        while (list[i].score > pivot) ++i;
        while (list[j].score < pivot) --j;
        if (i <= j) {
            exchange<Bytes>(list, i, j);
            ++i;
            --j;
        }
    } while (j >= i);
    orderRange<Bytes>(list, i, last);
    orderRange<Bytes>(list, first, j);
}

}  // namespace tarnwick::ordering
