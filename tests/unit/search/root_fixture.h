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
#include "support/test_support.h"

namespace tarnwick::test {

struct GamePosition {
    BoardArray board;
    OffsetArray<std::int16_t, 0, 12> pieceCount;
    CastleRightArray castleRight;
    PlyRecord root;
    std::int16_t sideToMove;

    explicit GamePosition(const PositionState& p)
        : board(p.Board),
          pieceCount(p.PieceCount),
          castleRight(p.CastleRight),
          root(p.PlyState[0]),
          sideToMove(p.sideToMove) {}
};

inline void expectSameGame(const GamePosition& before, const PositionState& p,
                           const std::string& where) {
    EXPECT_EQ(before.board, p.Board) << where;
    EXPECT_EQ(before.pieceCount, p.PieceCount) << where;
    EXPECT_EQ(before.castleRight, p.CastleRight) << where;
    EXPECT_EQ(before.root, p.PlyState[0]) << where;
    EXPECT_EQ(before.sideToMove, p.sideToMove) << where;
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
