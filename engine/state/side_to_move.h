#pragma once
// The turn of the side to move, taken for a scope. A make leaves sideToMove
// with the side that moved; whoever searches the position after it takes the
// turn with this guard, and every way out of the scope, early returns
// included, hands the turn back.

#include "state/position_state.h"

namespace tarnwick {

class SideToMoveTurn {
  public:
    explicit SideToMoveTurn(PositionState& p) : p_(p) { flip(); }
    ~SideToMoveTurn() { flip(); }
    SideToMoveTurn(const SideToMoveTurn&) = delete;
    SideToMoveTurn& operator=(const SideToMoveTurn&) = delete;

  private:
    void flip() { p_.sideToMove = static_cast<std::int16_t>(-p_.sideToMove); }
    PositionState& p_;
};

}  // namespace tarnwick
