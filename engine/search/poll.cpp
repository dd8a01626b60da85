#include "search/poll.h"

#include "platform/line_channel.h"
#include "platform/timer.h"

namespace tarnwick {

namespace {

constexpr int DeepestPly = 31;

bool inputWaits(Engine& engine) {
    platform::LineChannel* channel = engine.protocol.channel;
    return channel != nullptr && channel->inputPending();
}

}  // namespace

bool nodeMustReturn(Engine& engine) {
    SearchState& s = engine.search;
    s.pollCounter += 1;
    // 1. Out of time, or stopped higher up: every node on the path unwinds.
    if (s.deadline - platform::secondsNow() <= 0 || s.searchActive == 0) {
        s.pollCounter = 0;
        s.searchActive = 0;
        return true;
    }
    // 2. Input is only peeked now and then; it is read by the command loop
    //    once the search has unwound.
    if (s.pollCounter > PollInterval) {
        s.pollCounter = 0;
        if (inputWaits(engine)) {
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
