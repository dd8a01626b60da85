#pragma once
// Pseudo-legal moves by the rules of chess, worked out on rows and columns
// without the generators' tables, as the generators would write them (see
// moveOf). Black's pieces do not take the white king, as in the full lists.

#include <set>
#include <string>
#include <vector>

#include "engine.h"

namespace tarnwick::test {

class MoveOracle {
  public:
    MoveOracle(const BoardArray& board, int side, int lastFrom, int lastTo);

    // Every move of the side's pawns, knights, bishops, rooks and queens.
    std::multiset<std::string> pieceMoves() const;
    // Destinations of the king's steps onto empty squares and victims.
    std::vector<int> kingTargets() const;
    // Whether an enemy king, knight or bishop plainly covers the square: the
    // only reasons a generator may leave out a king step.
    bool plainlyCovered(int square) const;

  private:
    int at(int row, int col) const;
    bool isOwn(int code) const;
    bool isVictim(int code) const;
    void add(std::multiset<std::string>& out, int from, int to, int placed, int kind,
             int captured) const;
    void pawnMoves(std::multiset<std::string>& out, int row, int col) const;
    void leaperMoves(std::multiset<std::string>& out, int row, int col, const int (*steps)[2],
                     int count, bool slides) const;

    const BoardArray& board_;
    int side_;
    int lastFrom_;
    int lastTo_;
};

}  // namespace tarnwick::test
