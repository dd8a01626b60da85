#pragma once
// The search's view of the chess interface while the command loop runs: is
// there input, what the first waiting line asks of a running search, the
// answer to a readiness question, and the "info" lines. The protocol lends
// one for as long as its loop runs; it alone knows the command words. Without
// one (tests, benchmarks) nothing waits and lines go nowhere.

#include <string_view>

#include "engine.h"

namespace tarnwick {

class InterfaceLink {
  public:
    // What the first whole waiting line means to a running search.
    enum class Waiting {
        Nothing,    // no whole line has arrived (yet)
        Readiness,  // a readiness question: answered at once, the search goes on
        PonderHit,  // the move pondered on was played
        Other,      // anything else ends the search and stays for the command loop
    };

    // True when a whole line is buffered or more input can be read; never waits.
    virtual bool inputPending() = 0;
    virtual Waiting firstWaiting() = 0;
    // Takes the readiness question off the input and answers it.
    virtual void answerReadiness() = 0;
    // Takes the ponder hit off the input.
    virtual void takePonderHit() = 0;
    // No more input will come.
    virtual bool inputEnded() = 0;
    virtual void writeLine(std::string_view text) = 0;

  protected:
    ~InterfaceLink() = default;
};

// True when a whole command is buffered or more input can be read; never waits.
bool interfaceInputPending(Engine& engine);

void writeInterfaceLine(Engine& engine, std::string_view text);

// Hides the interface from the search for a scope: nothing is peeked, so
// waiting input cannot cut the work short, and no line is written.
class InterfaceDetached {
  public:
    explicit InterfaceDetached(Engine& engine) : engine_(engine), link_(engine.search.interface) {
        engine_.search.interface = nullptr;
    }
    ~InterfaceDetached() { engine_.search.interface = link_; }
    InterfaceDetached(const InterfaceDetached&) = delete;
    InterfaceDetached& operator=(const InterfaceDetached&) = delete;

  private:
    Engine& engine_;
    InterfaceLink* link_;
};

}  // namespace tarnwick
