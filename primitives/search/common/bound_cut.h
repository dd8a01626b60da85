#pragma once
// The one cut-off test behind both table primitives. Scores are node values:
// seen from the side that moved into the node, so the side to move wants them
// low. alpha is the node's upper bound, beta the refutation bound below it.

#include <cstdint>

#include "tarnwick/hash_entry.h"
#include "tarnwick/score_values.h"

namespace tarnwick::search {

// Only the few values beyond MateScore, at the very end of the 16-bit range,
// count as mate scores that still carry the storing node's ply; the exact
// stores move scores beyond StoredMateBound toward zero by the ply, but those
// are read back as they are.

// entry: a stored position whose keys the caller has matched.
inline std::uint8_t boundCut(const HashEntry& entry, std::int16_t& alpha, std::int16_t beta,
                             int depth, int ply) {
    // 1. A shallower result says nothing about this depth.
    if (entry.depth < depth) return 0;
    const int score = entry.score;
    switch (entry.type) {
        case ExactEntry:
            // 2. An exact value ends the node when it lies inside the window.
            if (score > MateScore || score < -MateScore) {
                const int moved = score < -StoredMateBound ? score + ply : score - ply;
                alpha = static_cast<std::int16_t>(moved);
                return 1;
            }
            if (beta < score && score < alpha) {
                alpha = static_cast<std::int16_t>(score);
                return 1;
            }
            return 0;
        case RefutationEntry:
            // 3. The true value is at most the score: at or below beta the node
            //    is refuted; otherwise the bound may still tighten alpha.
            if (score <= beta) {
                alpha = static_cast<std::int16_t>(score);
                return 1;
            }
            if (score < alpha) alpha = static_cast<std::int16_t>(score);
            return 0;
        default:
            // 4. The true value is at least the score: no move can improve.
            if (score >= alpha) {
                alpha = static_cast<std::int16_t>(score);
                return 1;
            }
            return 0;
    }
}

}  // namespace tarnwick::search
