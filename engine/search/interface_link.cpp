/*
 * Forwards input checks and output lines to the lent interface link; with none, no input is
 * pending and lines are dropped.
 */
#include "search/interface_link.h"

namespace tarnwick {

bool interfaceInputPending(Engine& engine) {
    return engine.search.interface != nullptr && engine.search.interface->inputPending();
}

void writeInterfaceLine(Engine& engine, std::string_view text) {
    if (engine.search.interface != nullptr) engine.search.interface->writeLine(text);
}

}  // namespace tarnwick
