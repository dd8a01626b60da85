/*
 * Zeroes the three byte tables indexed by move key and sets the per-ply best and second keys to
 * -1, meaning no move, before a fresh search.
 */
#include "ordering/RESET_ORDER_TABLES/RESET_ORDER_TABLES.h"

#include <algorithm>

namespace tarnwick::api {

namespace {
// Each byte table must hold at least 1528 entries, one per move key.
constexpr int MoveKeyCount = 1528;  // moveKey 0..1527
constexpr int ClearedPlies = 37;    // plies -4..32
constexpr int16_t NoMoveKey = -1;
}  // namespace

// The per-ply pointers designate ply -4, the first entry cleared.
void RESET_ORDER_TABLES(uint8_t* history, uint8_t* mateHistory, uint8_t* qsKiller,
                        int16_t* bestMoveKeyFromMinus4, int16_t* secondPerPlyFromMinus4) {
    std::fill_n(history, MoveKeyCount, uint8_t{0});
    std::fill_n(mateHistory, MoveKeyCount, uint8_t{0});
    std::fill_n(qsKiller, MoveKeyCount, uint8_t{0});
    // The per-ply pointers designate ply -4, so the fill runs to ply 32: 32 - (-4) + 1 = 37
    // entries.
    std::fill_n(bestMoveKeyFromMinus4, ClearedPlies, NoMoveKey);
    std::fill_n(secondPerPlyFromMinus4, ClearedPlies, NoMoveKey);
}

}  // namespace tarnwick::api
