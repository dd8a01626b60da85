#include "protocol/fen.h"

#include <cctype>

#include "state/attacks.h"
#include "state/castling_moves.h"

namespace tarnwick {

namespace {

constexpr int MaxPiecesPerSide = 16;
constexpr int MaxPawnsPerSide = 8;
constexpr std::size_t MaxCounterDigits = 9;  // keeps a counter inside an int
constexpr std::string_view PieceLetters = "PNBRQKpnbrqk";
constexpr std::string_view CastlingLetters = "KkQq";  // in CastlingMoves order

FenReading refuse(std::string text) {
    return {std::nullopt, std::move(text)};
}

std::string readPlacement(std::string_view text, BoardArray& board) {
    board.fill(OffBoard);
    int row = 0;
    int col = 0;
    for (char c : text) {
        if (c == '/') {
            if (col != 8) return "rank " + std::to_string(8 - row) + " does not have 8 squares";
            if (++row > 7) return "more than 8 ranks";
            col = 0;
        } else if (c >= '1' && c <= '8') {
            for (int k = 0; k < c - '0'; ++k, ++col) {
                if (col < 8) board[squareAt(row, col)] = Empty;
            }
        } else if (auto at = PieceLetters.find(c); at != std::string_view::npos) {
            if (col < 8) board[squareAt(row, col)] = static_cast<std::int16_t>(at + 1);
            ++col;
        } else {
            return std::string("unknown piece letter '") + c + "'";
        }
        if (col > 8) return "rank " + std::to_string(8 - row) + " has more than 8 squares";
    }
    if (row != 7 || col != 8) return "the placement does not cover 8 ranks of 8 squares";
    return {};
}

std::string checkMaterial(const BoardArray& board) {
    int pieces[2] = {0, 0};
    int pawns[2] = {0, 0};
    int kings[2] = {0, 0};
    for (int sq = 0; sq <= 0x77; ++sq) {
        int p = board[sq];
        if (!isPlayingSquare(sq) || p == Empty) continue;
        int side = isWhitePiece(p) ? 0 : 1;
        pieces[side] += 1;
        if (kindOf(p) == WhitePawn) {
            pawns[side] += 1;
            if (rowOf(sq) == 0 || rowOf(sq) == 7) return "a pawn stands on the first or last rank";
        }
        if (kindOf(p) == WhiteKing) kings[side] += 1;
    }
    for (int side = 0; side < 2; ++side) {
        const char* name = side == 0 ? "white" : "black";
        if (kings[side] != 1) return std::string(name) + " must have exactly one king";
        if (pieces[side] > MaxPiecesPerSide) return std::string(name) + " has more than 16 pieces";
        if (pawns[side] > MaxPawnsPerSide) return std::string(name) + " has more than 8 pawns";
    }
    return {};
}

int kingSquare(const BoardArray& board, int side) {
    int king = side == White ? WhiteKing : BlackKing;
    for (int sq = 0; sq <= 0x77; ++sq) {
        if (isPlayingSquare(sq) && board[sq] == king) return sq;
    }
    return -1;
}

std::string readCastling(std::string_view text, FenPosition& pos) {
    if (text == "-") return {};
    for (char c : text) {
        auto at = CastlingLetters.find(c);
        if (at == std::string_view::npos) return std::string("unknown castling letter '") + c + "'";
        if (pos.castling[at]) return std::string("castling letter '") + c + "' repeated";
        const CastlingMove& cm = CastlingMoves[at];
        int king = cm.side == White ? WhiteKing : BlackKing;
        int rook = cm.side == White ? WhiteRook : BlackRook;
        if (pos.board[cm.kingFrom] != king || pos.board[cm.rookFrom] != rook) {
            return std::string("castling right '") + c +
                   "' needs the king and the rook on their home squares";
        }
        pos.castling[at] = true;
    }
    return {};
}

// The en passant square lies behind a pawn of the side that just moved, on
// the third rank from that side, with the pawn's start square empty.
std::string readEnPassant(std::string_view text, FenPosition& pos) {
    if (text == "-") return {};
    int s = pos.sideToMove;
    int rankRow = s == White ? 2 : 5;  // row of rank 6 for white to move, rank 3 for black
    if (text.size() != 2 || text[0] < 'a' || text[0] > 'h' || '8' - text[1] != rankRow) {
        return "en passant square '" + std::string(text) +
               "' is not on the rank behind a double step";
    }
    int square = squareAt(rankRow, text[0] - 'a');
    int pawn = s == White ? BlackPawn : WhitePawn;
    if (pos.board[square] != Empty || pos.board[square - 16 * s] != Empty ||
        pos.board[square + 16 * s] != pawn) {
        return "no double step can have passed over " + std::string(text);
    }
    pos.enPassantSquare = square;
    return {};
}

bool isCounter(std::string_view text) {
    if (text.empty() || text.size() > MaxCounterDigits) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

FenReading readFen(std::span<const std::string_view> fields) {
    if (fields.size() < 4 || fields.size() > 6) return refuse("a position needs 4 to 6 fields");
    FenPosition pos;
    if (auto error = readPlacement(fields[0], pos.board); !error.empty()) return refuse(error);
    if (auto error = checkMaterial(pos.board); !error.empty()) return refuse(error);
    if (fields[1] != "w" && fields[1] != "b") return refuse("side to move must be w or b");
    pos.sideToMove = fields[1] == "w" ? White : Black;
    if (squareAttacked(pos.board, kingSquare(pos.board, -pos.sideToMove), pos.sideToMove)) {
        return refuse("the side that is not to move is in check");
    }
    if (auto error = readCastling(fields[2], pos); !error.empty()) return refuse(error);
    if (auto error = readEnPassant(fields[3], pos); !error.empty()) return refuse(error);
    for (std::size_t k = 4; k < fields.size(); ++k) {
        if (!isCounter(fields[k]))
            return refuse("move counter '" + std::string(fields[k]) + "' is not a number");
    }
    return {pos, {}};
}

}  // namespace tarnwick
