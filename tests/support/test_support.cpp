#include "support/test_support.h"

#include <cstdlib>
#include <stdexcept>

namespace tarnwick::test {

std::string outputFile(const std::string& relative) {
    return std::string(TARNWICK_OUTPUT_DIR) + "/" + relative;
}

namespace {

Piece pieceOfLetter(char c) {
    switch (c) {
        case 'P': return WhitePawn;
        case 'N': return WhiteKnight;
        case 'B': return WhiteBishop;
        case 'R': return WhiteRook;
        case 'Q': return WhiteQueen;
        case 'K': return WhiteKing;
        case 'p': return BlackPawn;
        case 'n': return BlackKnight;
        case 'b': return BlackBishop;
        case 'r': return BlackRook;
        case 'q': return BlackQueen;
        case 'k': return BlackKing;
        default: throw std::invalid_argument(std::string("bad piece letter ") + c);
    }
}

constexpr int kDirections[9] = {0, 16, -16, -1, 1, -15, 15, -17, 17};

}  // namespace

void setBoard(BoardArray& board, std::string_view placement) {
    board.fill(OffBoard);
    int row = 0;
    int col = 0;
    for (char c : placement) {
        if (c == '/') {
            ++row;
            col = 0;
        } else if (c >= '1' && c <= '8') {
            for (int k = 0; k < c - '0'; ++k) board[squareAt(row, col++)] = Empty;
        } else {
            board[squareAt(row, col++)] = pieceOfLetter(c);
        }
    }
    if (row != 7 || col != 8) throw std::invalid_argument("placement does not cover the board");
}

Square sq(std::string_view name) {
    return squareAt('8' - name[1], name[0] - 'a');
}

void fillGeometry(BoardTables& t) {
    for (int k = 1; k <= 64; ++k) {
        int row = (k - 1) / 8;
        int col = (k - 1) % 8;
        Square s = squareAt(row, col);
        t.SquareList[k] = s;
        t.FileOfSquare[s] = static_cast<std::int16_t>(col + 1);
        t.RankOfSquare[s] = static_cast<std::int16_t>(row + 1);
    }
    for (int d = 1; d <= 8; ++d) {
        t.Directions[d] = static_cast<std::int16_t>(kDirections[d]);
        t.OrderTable[d] = static_cast<std::int16_t>(kDirections[d]);
        t.EvasionTable[d] = static_cast<std::int16_t>(kDirections[d]);
    }
    for (int a = 0; a < 120; ++a) {
        for (int b = 0; b < 120; ++b) {
            std::int16_t line = 0;
            std::int16_t relation = 0;
            if (isPlayingSquare(a) && isPlayingSquare(b) && a != b) {
                for (int d = 1; d <= 8 && line == 0; ++d) {
                    for (int s = a + kDirections[d]; isPlayingSquare(s); s += kDirections[d]) {
                        if (s == b) {
                            line = static_cast<std::int16_t>(d);
                            break;
                        }
                    }
                }
                int dr = std::abs(rowOf(a) - rowOf(b));
                int dc = std::abs(colOf(a) - colOf(b));
                int dist = dr > dc ? dr : dc;
                if ((dr == 1 && dc == 2) || (dr == 2 && dc == 1)) relation = 4;
                else if (dist == 1) relation = 3;
                else if (dist == 2) relation = 1;
                else if (dist == 3) relation = 2;
            }
            t.LineDirection[a * 120 + b] = line;
            t.SquareRelation[a * 120 + b] = relation;
        }
    }
}

}  // namespace tarnwick::test
