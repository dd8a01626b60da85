#pragma once
// A started engine for the move generators, with empty ordering tables, and
// a call helper that passes the engine's arrays the way the searches do.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine.h"

namespace tarnwick::test {

enum class List { Root, Node, Qs, QsDeep };
constexpr List AllLists[] = {List::Root, List::Node, List::Qs, List::QsDeep};
const char* listName(List list);

struct Generated {
    std::vector<MoveRecord> records;
    std::int16_t best = 0;
    std::int32_t secondBest = 0;
    std::int16_t listEnd = 0;
    std::uint8_t piecesLeft = 0;
};

class GeneratorSetup {
  public:
    GeneratorSetup();

    // Places the pieces and the side to move; the king square and the
    // pieces-left count are then taken from the board unless set afterwards.
    void position(std::string_view placement, int side);
    // The move that led to the position, kept in Moves[-1].
    void lastMove(std::string_view from, std::string_view to);

    Generated run(List list);

    Engine& engine() { return *engine_; }
    const Engine& engine() const { return *engine_; }

    int side = White;
    int start = 0;  // first free index of the list
    std::int32_t secondBestPreset = -12345;
    int kingSquare = 0;
    int piecesLeft = 0;
    int ply = 1;
    std::uint8_t whiteCastlingGone = 0;
    std::uint8_t blackCastlingGone = 0;

  private:
    std::unique_ptr<Engine> engine_;
};

// "Ng1f3 11": mover, squares, "x" and the victim, "=" and the placed piece when
// it differs, then " k<kind>" unless ordinary, then the score. Castling shows
// the king's squares after the rook's move: "Rh1f1 Ke1g1 k11 13".
std::string describe(const MoveRecord& m);
std::vector<std::string> describe(const std::vector<MoveRecord>& records);
// The same without the score: what the move is, not how it is ordered.
std::string moveOf(const MoveRecord& m);
std::string squareName(int square);

// The record of the list whose moveOf() is `move`, null when there is none.
const MoveRecord* findMove(const Generated& g, std::string_view move);

}  // namespace tarnwick::test
