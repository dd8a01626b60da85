#pragma once
// The search's view of the chess interface while the command loop runs: a
// peek for a waiting command and the "info" lines. Without a running loop
// (tests, benchmarks) nothing waits and lines go nowhere.

#include <string_view>

#include "engine.h"

namespace tarnwick {

// True when a whole command is buffered or more input can be read; never waits.
bool interfaceInputPending(Engine& engine);

void writeInterfaceLine(Engine& engine, std::string_view text);

// Hides the interface from the search for a scope: nothing is peeked, so
// waiting input cannot cut the work short, and no line is written.
class InterfaceDetached {
  public:
    explicit InterfaceDetached(Engine& engine)
        : engine_(engine), channel_(engine.protocol.channel) {
        engine_.protocol.channel = nullptr;
    }
    ~InterfaceDetached() { engine_.protocol.channel = channel_; }
    InterfaceDetached(const InterfaceDetached&) = delete;
    InterfaceDetached& operator=(const InterfaceDetached&) = delete;

  private:
    Engine& engine_;
    platform::LineChannel* channel_;
};

}  // namespace tarnwick
