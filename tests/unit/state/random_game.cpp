/*
 * Drives random legal games for the differential tests. The constructor sets the engine's game
 * position from a start and seeds the generator. Each step asks the oracle for the legal moves
 * under the rights this game has left, plays one with applyGameMove, and keeps the score and side
 * to move up to date.
 */
#include "unit/state/random_game.h"

#include "state/make_move.h"
#include "unit/state/test_engine.h"

namespace tarnwick::test {

const std::vector<StartPosition>& variedStarts() {
    // Built once on the first call and shared by every later caller.
    static const std::vector<StartPosition> starts = {
        {StartPlacement, White, "KQkq", ""},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R", White, "KQkq", ""},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8", White, "-", ""},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1", White, "kq", ""},
        {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R", White, "KQ", ""},
        {"r3k2r/8/8/8/8/8/8/R3K2R", Black, "KQkq", ""},
        {"4k3/1P4P1/8/8/8/8/1p4p1/4K3", White, "-", ""},
        {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR", White, "KQkq", "f7f5"},
        {"4k3/8/8/8/2pP4/8/8/4K3", Black, "-", "d2d4"},
        {"r3k2r/1P4P1/8/8/8/8/1p4p1/R3K2R", White, "KQkq", ""},
    };
    return starts;
}

RandomGame::RandomGame(Engine& engine, const StartPosition& start, unsigned seed)
    : engine_(engine), rng_(seed), rights_(castlingRightsOf(start.rights)) {
    setGamePosition(engine, start.placement, start.side, start.rights);
    if (!start.lastDoubleStep.empty()) {
        // The double step was played by the side not to move, so the pawn is of the other colour;
        // a string such as "f7f5" splits into its from and to squares.
        Piece pawn = start.side == White ? BlackPawn : WhitePawn;
        engine.pos.Moves[LastGameMove] =
            doubleStep(pawn, start.lastDoubleStep.substr(0, 2), start.lastDoubleStep.substr(2, 2));
    }
}

std::vector<MoveRecord> RandomGame::moves() const {
    const PositionState& p = engine_.pos;
    return oracleLegalMoves(p, rights_, p.Moves[LastGameMove]);
}

bool RandomGame::step() {
    std::vector<MoveRecord> legal = moves();
    if (legal.empty()) return false;
    PositionState& p = engine_.pos;
    std::uniform_int_distribution<std::size_t> pick(0, legal.size() - 1);
    p.Moves[LastGameMove] = legal[pick(rng_)];
    // The rights are advanced from the chosen record before the engine applies it, so they follow
    // the rules and not the engine's own bookkeeping.
    rights_ = rightsAfter(rights_, p.Moves[LastGameMove]);
    const std::int16_t change = applyGameMove(engine_, LastGameMove);
    // The change is signed by the mover before the side flips: with sideToMove -1 and a change of
    // 120, the stored score drops by 120.
    const auto whiteChange = static_cast<std::int16_t>(change * p.sideToMove);
    p.PlyState[0].score = static_cast<std::int16_t>(p.PlyState[0].score + whiteChange);
    p.sideToMove = static_cast<std::int16_t>(-p.sideToMove);
    return true;
}

}  // namespace tarnwick::test
