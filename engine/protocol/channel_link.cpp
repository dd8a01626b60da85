#include "protocol/channel_link.h"

#include <string_view>

namespace tarnwick {

namespace {

bool isCommand(std::string_view line, std::string_view word) {
    const std::size_t start = line.find_first_not_of(" \t");
    return start != std::string_view::npos && line.substr(start).starts_with(word);
}

}  // namespace

InterfaceLink::Waiting ChannelLink::firstWaiting() {
    if (channel_.peekLines().empty()) return Waiting::Nothing;
    const std::string& line = channel_.peekLines().front();
    if (isCommand(line, "isready")) return Waiting::Readiness;
    if (isCommand(line, "ponderhit")) return Waiting::PonderHit;
    return Waiting::Other;
}

void ChannelLink::answerReadiness() {
    channel_.removeLine(0);
    channel_.writeLine("readyok");
}

}  // namespace tarnwick
