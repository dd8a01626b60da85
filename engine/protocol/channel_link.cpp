/*
 * Lets the search look at the first waiting line without taking it, telling a readiness question
 * or ponder hit from other input. answerReadiness removes that line before writing "readyok".
 */
#include "protocol/channel_link.h"

#include <string_view>

#include "protocol/command_text.h"

namespace tarnwick {

InterfaceLink::Waiting ChannelLink::firstWaiting() {
    if (channel_.peekLines().empty()) return Waiting::Nothing;
    const std::string& line = channel_.peekLines().front();
    if (commandWord(line) == "isready") return Waiting::Readiness;
    if (commandWord(line) == "ponderhit") return Waiting::PonderHit;
    return Waiting::Other;
}

void ChannelLink::answerReadiness() {
    channel_.removeLine(0);
    channel_.writeLine("readyok");
}

}  // namespace tarnwick
