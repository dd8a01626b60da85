#pragma once
// A started engine, a position and the move that gave check.

#include <memory>
#include <vector>

#include "engine.h"
#include "evasion/evasion.h"
#include "support/test_support.h"

namespace tarnwick::test {

// Check classes of the raw check codes 0..10 (ordinary and en passant).
int checkClassOfCode(int code);

struct EvasionFixture {
    static constexpr long CheckingMove = LastGameMove;
    static constexpr long ListStart = PlySegment;

    std::unique_ptr<Engine> engine = startedEngine();
    // What the generator is asked, set up by the calls below, and what it
    // answered last.
    EvasionRequest request{ListStart, 0, 0, 0, CheckingMove};
    EvasionList result{};

    Engine& e() { return *engine; }

    // Places the pieces, sets the side to move, its king and piece count.
    void setPosition(const char* placement, int side);
    // The opponent's last move and the check code that the check test gave it.
    void setCheckingMove(const char* from, const char* to, int code);
    void setCheckingMove(int from, int to, int code);
    // Runs the generator from ListStart, keeps its answer in `result` and
    // returns the records it wrote.
    std::vector<MoveRecord> generate();
};

}  // namespace tarnwick::test
