#pragma once
// The king's steps, tried first, with three cheap exclusions of squares that
// are plainly covered: next to an enemy king two files away, the squares a
// knight taken next to the king guards, and the verticals beside a bishop.
// Everything else is left to the legality filters.

#include "movegen/common/generator_context.h"
#include "movegen/common/move_scores.h"

namespace tarnwick::movegen {

struct KingStepFlags {
    bool west = false;   // K-17 and K+15 are covered
    bool east = false;   // K-15 and K+17 are covered
    bool north = false;  // a knight on K-16 covers K+15 and K+17
    bool south = false;  // a knight on K+16 covers K-15 and K-17
    // Castling needs the king's first step free.
    bool westStepMade = false;
    bool eastStepMade = false;

    bool excludes(int diagonal) const {
        switch (diagonal) {
            case -17:
                return west || south;
            case 15:
                return west || north;
            case -15:
                return east || south;
            default:
                return east || north;  // +17
        }
    }
};

template <int Side, Variant V>
class KingSteps {
    using R = SideRules<Side>;
    static constexpr VariantRules r = rulesOf<V>;

  public:
    explicit KingSteps(Context& c) : c_(c) {}

    KingStepFlags run() {
        const int westVictim = sideStep(0, flags_.west, flags_.westStepMade);
        const int eastVictim = sideStep(1, flags_.east, flags_.eastStepMade);
        if (eastVictim != Empty) {
            // A bishop beside the king guards both verticals.
            if (eastVictim == R::enemyBishop || westVictim == R::enemyBishop) return diagonals();
            if (eastVictim == R::enemyKnight) flags_.west = true;
        }
        verticalStep(2);
        verticalStep(3);
        return diagonals();
    }

  private:
    // The west (0) or east (1) step; returns the captured code, Empty if none.
    int sideStep(int step, bool& coveredFlag, bool& stepMade) {
        const int d = R::kingSteps[step];
        const int t = c_.king + d;
        const int v = c_.board[t];
        if (v == Empty) {
            if constexpr (r.listsQuietMoves) {
                if (c_.board[t + d] == R::enemyKing) {
                    coveredFlag = true;
                } else {
                    add(step, t, Empty);
                    stepMade = true;
                }
            }
            return Empty;
        }
        if (!R::template isVictim<r.blackTakesKing>(v)) return Empty;
        add(step, t, v);
        return v;
    }

    void verticalStep(int step) {
        const int d = R::kingSteps[step];
        const int t = c_.king + d;
        const int v = c_.board[t];
        if (v == Empty) {
            if constexpr (r.listsQuietMoves) add(step, t, Empty);
        } else if (R::template isVictim<r.blackTakesKing>(v)) {
            add(step, t, v);
            if (v == R::enemyKnight) (d < 0 ? flags_.north : flags_.south) = true;
        }
    }

    KingStepFlags diagonals() {
        for (int step = 4; step < 8; ++step) {
            const int d = R::kingSteps[step];
            if (flags_.excludes(d)) continue;
            const int t = c_.king + d;
            const int v = c_.board[t];
            if (v == Empty) {
                if constexpr (r.listsQuietMoves) add(step, t, Empty);
            } else if (R::template isVictim<false>(v)) {
                add(step, t, v);
            }
        }
        return flags_;
    }

    void add(int step, int t, int v) {
        c_.list.add(c_.king, t, R::king, KindOrdinary, R::king, v,
                    kingScore<Side, V>(c_, step, t, v));
    }

    Context& c_;
    KingStepFlags flags_;
};

}  // namespace tarnwick::movegen
