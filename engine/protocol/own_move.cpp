#include "protocol/own_move.h"

namespace tarnwick {

// Placeholder until the book and the search land here; it announces nothing,
// since a move that was not found must not be played.
void playOwnMove(Engine&, platform::LineChannel&) {}

}  // namespace tarnwick
