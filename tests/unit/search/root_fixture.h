#pragma once
// An engine after start-up with a game set by a "position" command, and the
// game position's parts that no search may change.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine.h"
#include "protocol/position_reader.h"
#include "search/root_preparation.h"
#include "search/search_reset.h"
#include "support/game_snapshot.h"
#include "support/test_support.h"

namespace tarnwick::test {

// No search may change the game position: `where` names the step that did.
inline void expectSameGame(const GameSnapshot& before, const PositionState& p,
                           const std::string& where) {
    EXPECT_EQ(GameSnapshot(p).differenceFrom(before), "") << where;
}

class RootFixture : public ::testing::Test {
  protected:
    // Sets the game and prepares its root, from fresh tables.
    void prepare(std::string_view positionCommand) {
        resetSearchToStartUp(*engine);
        ASSERT_TRUE(setUpGamePosition(*engine, positionCommand).empty()) << positionCommand;
        prepareRoot(*engine);
    }

    std::unique_ptr<Engine> engine = startedEngine();
    PositionState& p = engine->pos;
};

}  // namespace tarnwick::test
