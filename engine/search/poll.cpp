#include "search/poll.h"

#include <string_view>

#include "platform/line_channel.h"
#include "platform/timer.h"

namespace tarnwick {

namespace {

constexpr int DeepestPly = 31;

bool isReadyLine(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    return start != std::string_view::npos && line.substr(start).starts_with("isready");
}

// True when waiting input must end the search. An analysis search answers
// "isready" lines at once and takes them; it waits for the end of a line
// that has only partly arrived.
bool inputEndsSearch(Engine& engine) {
    platform::LineChannel* channel = engine.protocol.channel;
    if (channel == nullptr || !channel->inputPending()) return false;
    if (engine.search.answersIsReady == 0) return true;
    while (!channel->peekLines().empty()) {
        if (!isReadyLine(channel->peekLines().front())) return true;
        channel->removeLine(0);
        channel->writeLine("readyok");
    }
    return channel->inputEnded();
}

bool nodeLimitReached(const SearchState& s) {
    return s.nodeLimit != 0 &&
           s.totalNodes + static_cast<std::uint64_t>(s.nodeCount) >= s.nodeLimit;
}

}  // namespace

bool nodeMustReturn(Engine& engine) {
    SearchState& s = engine.search;
    s.pollCounter += 1;
    // 1. Out of time, or stopped higher up: every node on the path unwinds.
    //    The coarse clock is read at every node, so a stop comes about one
    //    clock tick (4 ms here) after the deadline at most.
    if (s.deadline - platform::coarseSecondsNow() <= 0 || s.searchActive == 0) {
        s.pollCounter = 0;
        s.searchActive = 0;
        return true;
    }
    // A node budget ends the search like input does, so that the driver
    // stops after the current root move.
    if (nodeLimitReached(s)) {
        s.searchActive = 0;
        s.deadline = 0;
        return true;
    }
    // 2. Input is only peeked now and then; it is read by the command loop
    //    once the search has unwound.
    if (s.pollCounter > PollInterval) {
        s.pollCounter = 0;
        if (inputEndsSearch(engine)) {
            s.searchActive = 0;
            s.deadline = 0;
            return true;
        }
        return false;
    }
    // 3. The per-ply arrays end here; the node that peeked is still searched.
    return engine.pos.ply > DeepestPly;
}

}  // namespace tarnwick
