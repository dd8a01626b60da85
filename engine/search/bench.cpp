/*
 * Runs the bench search. benchSearch prepares the root untimed, then searches to a fixed depth
 * with timing off. While it runs, the interface is detached and the search threads pointer is held
 * aside, so the node count comes from a single search. benchPositions holds the fixed list of
 * named position commands, which a caller sets up one by one before each call.
 */
#include "search/bench.h"

#include <utility>

#include "platform/timer.h"
#include "search/driver.h"
#include "search/interface_link.h"
#include "search/root_preparation.h"

namespace tarnwick {

// Built once on the first call and shared after that. The order and text of these commands fix the
// bench node total, so changing any entry changes the signature.
const std::vector<BenchPosition>& benchPositions() {
    static const std::vector<BenchPosition> positions = {
        {"start", "position startpos"},
        {"open game", "position startpos moves e2e4 e7e5 g1f3 b8c6 f1b5 a7a6"},
        {"queen's gambit",
         "position fen r1bq1rk1/pp2bppp/2n1pn2/2pp4/2PP4/2NBPN2/PP3PPP/R1BQ1RK1 w - - 0 8"},
        {"crowded middlegame",
         "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"},
        {"italian",
         "position fen r2q1rk1/ppp2ppp/2np1n2/2b1p1B1/2B1P1b1/2NP1N2/PPP2PPP/R2Q1RK1 w - - 0 8"},
        {"promotions",
         "position fen r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1"},
        {"mate threat",
         "position fen r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4"},
        {"back rank", "position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1"},
        {"check by a bishop", "position startpos moves e2e4 e7e5 d2d4 f8b4"},
        {"check from a position",
         "position fen rnbqk1nr/pppp1ppp/8/4p3/1b1PP3/8/PPP2PPP/RNBQKBNR w KQkq - 1 3"},
        {"one legal move",
         "position startpos moves e2e4 e7e5 g1f3 d7d6 f1c4 c8g4 b1c3 g7g6 f3e5 g4d1 c4f7"},
        {"pawn endgame", "position fen 8/8/4k3/8/2K5/8/3P4/8 w - - 0 1"},
        {"rook endgame", "position fen 8/5pk1/6p1/8/3R4/6P1/5PK1/3r4 w - - 0 1"},
        {"rook and pawns", "position fen 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"},
    };
    return positions;
}

namespace {

// bench counts the nodes of one search, whatever the Threads option says.
class ThreadsSetAside {
  public:
    // Takes the threads pointer out and leaves null while the bench runs. The destructor puts it
    // back on every exit, including the early return for a position without moves.
    explicit ThreadsSetAside(Engine& engine)
        : engine_(engine), threads_(std::exchange(engine.search.threads, nullptr)) {}
    ~ThreadsSetAside() { engine_.search.threads = threads_; }
    ThreadsSetAside(const ThreadsSetAside&) = delete;
    ThreadsSetAside& operator=(const ThreadsSetAside&) = delete;

  private:
    Engine& engine_;
    SearchThreads* threads_;
};

}  // namespace

BenchResult benchSearch(Engine& engine, int depth) {
    // Nothing peeks at the input or writes a line: the count may not depend
    // on when a command arrives.
    InterfaceDetached detached(engine);
    ThreadsSetAside alone(engine);
    prepareRoot(engine, PreparationLimit::Untimed);
    BenchResult result;
    // With no legal root move, nodes and seconds stay zero and no search runs.
    if (engine.pos.lastRootIndex == NoLegalRootMove) return result;
    SearchLimits limits;
    limits.timed = false;
    limits.lastDepth = depth;
    // Only runSearch is timed; the root preparation above falls outside seconds.
    const double start = platform::secondsNow();
    runSearch(engine, limits);
    result.seconds = platform::secondsNow() - start;
    result.nodes = engine.search.totalNodes;
    return result;
}

}  // namespace tarnwick
