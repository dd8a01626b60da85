#pragma once
// A started engine with fresh tables and a game position whose root is ready
// for the search: prepared by root preparation, with the driver's settings
// for one iteration made.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine.h"

namespace tarnwick::test {

struct SearchScene {
    // position: the arguments of a "position" command ("startpos moves e2e4",
    // "fen ..."). iteration: the iteration the searches belong to.
    explicit SearchScene(const std::string& position, int iteration = 4);

    Engine& e() { return *engine; }
    int rootMoveCount() const { return engine->pos.lastRootIndex + 1; }
    // Index in Moves of the root move with these squares ("e2e4").
    long rootMove(std::string_view squares) const;

    // One root move searched the way the driver does it: a new root move
    // serial, the first node polls, a fresh node count; the move is taken
    // back afterwards. The root search's value.
    std::int16_t searchRootMove(long index, int depth);

    // The keys of the position after a root move, made and taken back.
    void keysAfter(long index, std::int32_t& hashA, std::int32_t& hashB);

    std::unique_ptr<Engine> engine;
};

}  // namespace tarnwick::test
