#include "search/poll.h"

#include <string_view>

#include "platform/line_channel.h"
#include "platform/timer.h"

namespace tarnwick {

namespace {

bool isCommand(std::string_view line, std::string_view word) {
    const std::size_t start = line.find_first_not_of(" \t");
    return start != std::string_view::npos && line.substr(start).starts_with(word);
}

// "ponderhit": the move pondered on was played, and the search goes on
// with the thinking time of its "go", counted from now.
void takePonderHit(SearchState& s) {
    s.ponderPending = false;
    s.deadline = platform::secondsNow() + s.ponderHitSeconds;
    s.nodeLimit = s.ponderHitNodeLimit;
}

// True when waiting input must end the search. "isready" is answered at once
// and the search goes on, in every kind of search, as an engine that
// calculates is expected to do; so does a search on the move pondered on
// after "ponderhit". Any other complete line ends the search and stays for
// the command loop. A line that has only partly arrived is waited for.
bool inputEndsSearch(Engine& engine) {
    platform::LineChannel* channel = engine.protocol.channel;
    if (channel == nullptr || !channel->inputPending()) return false;
    while (!channel->peekLines().empty()) {
        const std::string& line = channel->peekLines().front();
        if (isCommand(line, "isready")) {
            channel->removeLine(0);
            channel->writeLine("readyok");
        } else if (engine.search.ponderPending && isCommand(line, "ponderhit")) {
            channel->removeLine(0);
            takePonderHit(engine.search);
        } else {
            return true;
        }
    }
    return channel->inputEnded();
}

// Waiting input or a spent node budget ends the search: every node on the
// path unwinds, and the driver stops after the current root move.
void endSearch(SearchState& s) {
    s.searchActive = 0;
    s.deadline = 0;
}

bool nodeLimitReached(const SearchState& s) {
    return s.nodeLimit != 0 &&
           s.totalNodes + static_cast<std::uint64_t>(s.nodeCount) >= s.nodeLimit;
}

}  // namespace

bool nodeMustReturn(Engine& engine) {
    SearchState& s = engine.search;
    // Every node of every kind passes here right after its make.
    if (engine.pos.ply > s.selDepth) s.selDepth = engine.pos.ply;
    s.pollCounter += 1;
    const double now = platform::coarseSecondsNow();
    // Out of time, or stopped higher up: every node on the path unwinds.
    // The coarse clock is read at every node, so a stop comes about one
    // clock tick (4 ms here) after the deadline at most.
    if (s.deadline - now <= 0 || s.searchActive == 0) {
        s.pollCounter = 0;
        s.searchActive = 0;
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

}  // namespace tarnwick
