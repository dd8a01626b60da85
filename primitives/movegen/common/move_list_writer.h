#pragma once
// Writes the records of one generated list and keeps track of the best-scored
// record while it does, so that no second pass over the list is needed.

#include <cstdint>

#include "tarnwick/board.h"
#include "tarnwick/ply_state.h"

namespace tarnwick::movegen {

// Last index a list starting at `first` may use. A crowded position (several
// queens) can have more pseudo-legal moves than the 125 records a ply
// reserves; its list then runs on into the next segment, which the caller can
// afford at the root and in its own scratch lists. What no caller owns is
// memory past the end of the move array: the surplus there is dropped.
constexpr int segmentLast(int first) {
    if (first < 0) return first - 1;  // lists never start among the special records
    return static_cast<int>(MovesHi);
}

class MoveListWriter {
  public:
    MoveListWriter(MoveRecord* moves, int first, std::int32_t* secondBest)
        : moves_(moves),
          next_(first),
          last_(segmentLast(first)),
          bestIndex_(first),
          secondBest_(secondBest) {}

    // Bytes 8 and 9 stay as they were: the make and the sorts own them. Ties
    // keep the earlier record; secondBest follows every change of the best.
    void add(int from, int to, int placed, int kind, int moving, int captured, int score) {
        if (next_ > last_) return;
        MoveRecord& m = moves_[next_];
        m.from = static_cast<std::uint8_t>(from);
        m.to = static_cast<std::uint8_t>(to);
        m.placed = static_cast<std::uint8_t>(placed);
        m.kind = static_cast<std::uint8_t>(kind);
        m.moving = static_cast<std::uint8_t>(moving);
        m.captured = static_cast<std::uint8_t>(captured);
        m.score = static_cast<std::int16_t>(score);
        if (m.score > best_) {
            *secondBest_ = bestIndex_;
            best_ = m.score;
            bestIndex_ = next_;
        }
        ++next_;
    }

    // One past the last record written, and the index of the best one (the
    // start index when nothing was written).
    std::int16_t end() const { return static_cast<std::int16_t>(next_); }
    std::int16_t bestIndex() const { return static_cast<std::int16_t>(bestIndex_); }

  private:
    static constexpr int NoScoreYet = -10000;

    MoveRecord* moves_;
    int next_;
    int last_;
    int best_ = NoScoreYet;
    int bestIndex_;
    std::int32_t* secondBest_;
};

}  // namespace tarnwick::movegen
