#include "search/poll.h"

#include "platform/timer.h"
#include "search/interface_link.h"
#include "search/search_threads.h"

namespace tarnwick {

namespace {

// The move pondered on was played, and the search goes on with the thinking
// time of its "go", counted from now.
void takePonderHit(SearchState& s) {
    s.ponderPending = false;
    s.deadline = platform::secondsNow() + s.ponderHitSeconds;
    s.nodeLimit = s.ponderHitNodeLimit;
    if (s.threads != nullptr) s.threads->setNodeLimit(s.nodeLimit);
}

// True when waiting input must end the search. A readiness question is
// answered at once and the search goes on, in every kind of search, as an
// engine that calculates is expected to do; so does a search on the move
// pondered on after a ponder hit. Any other complete line ends the search and
// stays for the command loop. A line that has only partly arrived is waited
// for.
bool inputEndsSearch(Engine& engine) {
    InterfaceLink* link = engine.search.interface;
    if (link == nullptr || !link->inputPending()) return false;
    for (;;) {
        switch (link->firstWaiting()) {
            case InterfaceLink::Waiting::Nothing:
                return link->inputEnded();
            case InterfaceLink::Waiting::Readiness:
                link->answerReadiness();
                break;
            case InterfaceLink::Waiting::PonderHit:
                if (!engine.search.ponderPending) return true;
                link->takePonderHit();
                takePonderHit(engine.search);
                break;
            case InterfaceLink::Waiting::Other:
                return true;
        }
    }
}

// Waiting input or a spent node budget ends the search: every node on the
// path unwinds, and the driver stops after the current root move.
void endSearch(SearchState& s) {
    s.searchActive = 0;
    s.deadline = 0;
    if (s.threads != nullptr) s.threads->stopAll();
}

// With several threads, the nodes of all of them count, as the threads
// have counted them together (search/search_threads.h).
bool nodeLimitReached(SearchState& s) {
    if (s.nodeLimit == 0) return false;
    if (s.threads != nullptr) return s.threads->countNodes(s);
    return s.totalNodes + static_cast<std::uint64_t>(s.nodeCount) >= s.nodeLimit;
}

// A thread that helps the leading one stops when any thread says so, or
// when the nodes it counts spend the budget; the clock and the input are
// the leader's.
bool helperMustReturn(Engine& engine) {
    SearchState& s = engine.search;
    SearchThreads& threads = *s.threads;
    if (s.searchActive == 0 || threads.stopped() || threads.countNodes(s)) {
        threads.stopAll();
        s.searchActive = 0;
        return true;
    }
    return engine.pos.ply > DeepestPly;
}

}  // namespace

bool nodeMustReturn(Engine& engine) {
    SearchState& s = engine.search;
    // Every node of every kind passes here right after its make.
    if (engine.pos.ply > s.selDepth) s.selDepth = engine.pos.ply;
    s.pollCounter += 1;
    if (s.threadIndex != 0) return helperMustReturn(engine);
    const double now = platform::coarseSecondsNow();
    // Out of time, or stopped higher up: every node on the path unwinds.
    // The coarse clock is read at every node, so a stop comes about one
    // clock tick (4 ms here) after the deadline at most.
    if (s.deadline - now <= 0 || s.searchActive == 0) {
        s.pollCounter = 0;
        s.searchActive = 0;
        if (s.threads != nullptr) s.threads->stopAll();
        return true;
    }
    // A node budget ends the search like input does.
    if (nodeLimitReached(s)) {
        endSearch(s);
        return true;
    }
    // Input is peeked every PollInterval nodes; it is read by the command
    // loop once the search has unwound.
    if (s.pollCounter > PollInterval) {
        s.pollCounter = 0;
        s.nextPeekSeconds = now + PeekSeconds;
        if (inputEndsSearch(engine)) {
            endSearch(s);
            return true;
        }
        return false;
    }
    // Between those peeks, one now and then by the clock, so that
    // "isready" is answered at once however slowly the nodes come. It
    // leaves the node count schedule alone, and finding nothing it changes
    // nothing.
    if (now >= s.nextPeekSeconds) {
        s.nextPeekSeconds = now + PeekSeconds;
        if (inputEndsSearch(engine)) {
            endSearch(s);
            return true;
        }
    }
    // The per-ply arrays end here; a node at the deepest ply that peeked
    // is still searched.
    return engine.pos.ply > DeepestPly;
}

bool waitingSearchMustEnd(Engine& engine) {
    SearchState& s = engine.search;
    if (s.searchActive == 0 || s.deadline - platform::secondsNow() <= 0) {
        s.searchActive = 0;
        return true;
    }
    const bool budgetSpent = s.nodeLimit != 0 && s.threads->nodesSearched() >= s.nodeLimit;
    if (budgetSpent || inputEndsSearch(engine)) {
        endSearch(s);
        return true;
    }
    return false;
}

}  // namespace tarnwick
