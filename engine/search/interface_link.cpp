#include "search/interface_link.h"

#include "platform/line_channel.h"

namespace tarnwick {

bool interfaceInputPending(Engine& engine) {
    return engine.protocol.channel != nullptr && engine.protocol.channel->inputPending();
}

void writeInterfaceLine(Engine& engine, std::string_view text) {
    if (engine.protocol.channel != nullptr) engine.protocol.channel->writeLine(text);
}

}  // namespace tarnwick
