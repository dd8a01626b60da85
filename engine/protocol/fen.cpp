#include "protocol/fen.h"

#include <cctype>
#include <utility>

#include "state/attacks.h"
#include "state/castling_moves.h"

namespace tarnwick {

namespace {

constexpr int MaxPiecesPerSide = 16;
constexpr int MaxPawnsPerSide = 8;
constexpr std::string_view PieceLetters = "PNBRQKpnbrqk";
constexpr std::string_view CastlingLetters = "KkQq";  // in CastlingMoves order
constexpr std::string_view RookFileLetters = "HhAa";  // the same rights by rook file

FenReading refuse(std::string text) {
    return {std::nullopt, std::move(text), {}};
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

// The right a castling letter names, by its place in CastlingMoves: "KkQq",
// or the file of the castling rook ("H", "h", "A", "a"). Another file names a
// rook that this engine cannot castle with: OtherRook.
constexpr int UnknownLetter = -1;
constexpr int OtherRook = -2;
int rightOfLetter(char c) {
    if (auto at = CastlingLetters.find(c); at != std::string_view::npos) {
        return static_cast<int>(at);
    }
    if (auto at = RookFileLetters.find(c); at != std::string_view::npos) {
        return static_cast<int>(at);
    }
    const bool file = (c >= 'A' && c <= 'H') || (c >= 'a' && c <= 'h');
    return file ? OtherRook : UnknownLetter;
}

std::string readCastling(std::string_view text, FenPosition& pos, std::vector<std::string>& notes) {
    if (text == "-") return {};
    for (char c : text) {
        const int right = rightOfLetter(c);
        if (right == UnknownLetter) return std::string("unknown castling letter '") + c + "'";
        if (right == OtherRook) {
            notes.push_back(std::string("castling right '") + c +
                            "' names a rook off its corner; dropped");
            continue;
        }
        const CastlingMove& cm = CastlingMoves[right];
        const int king = cm.side == White ? WhiteKing : BlackKing;
        const int rook = cm.side == White ? WhiteRook : BlackRook;
        // Interfaces send rights that the board has lost; castling is barred
        // then, as the rules bar it, rather than the position refused.
        if (pos.board[cm.kingFrom] != king || pos.board[cm.rookFrom] != rook) {
            notes.push_back(std::string("castling right '") + c +
                            "' needs the king and the rook on their home squares; dropped");
            continue;
        }
        pos.castling[static_cast<std::size_t>(right)] = true;
    }
    return {};
}

// The en passant square lies behind a pawn of the side that just moved, on
// the third rank from that side, with the pawn's start square empty. A square
// that no double step can have passed over is dropped with a note.
std::string readEnPassant(std::string_view text, FenPosition& pos,
                          std::vector<std::string>& notes) {
    if (text == "-") return {};
    const int s = pos.sideToMove;
    const int rankRow = s == White ? 2 : 5;  // row of rank 6 for white to move, rank 3 for black
    const bool onBoard =
        text.size() == 2 && text[0] >= 'a' && text[0] <= 'h' && text[1] >= '1' && text[1] <= '8';
    if (!onBoard) return "en passant square '" + std::string(text) + "' is not a square";
    const int pawn = s == White ? BlackPawn : WhitePawn;
    const int square = squareAt('8' - text[1], text[0] - 'a');
    const bool passedOver = '8' - text[1] == rankRow && pos.board[square] == Empty &&
                            pos.board[square - 16 * s] == Empty &&
                            pos.board[square + 16 * s] == pawn;
    if (!passedOver) {
        notes.push_back("no double step can have passed over " + std::string(text) + "; dropped");
        return {};
    }
    pos.enPassantSquare = square;
    return {};
}

// Counters are not used; any whole number is accepted, however long.
bool isCounter(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    if (text.empty()) return false;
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
    std::vector<std::string> notes;
    if (auto error = readCastling(fields[2], pos, notes); !error.empty()) return refuse(error);
    if (auto error = readEnPassant(fields[3], pos, notes); !error.empty()) return refuse(error);
    for (std::size_t k = 4; k < fields.size(); ++k) {
        if (!isCounter(fields[k]))
            return refuse("move counter '" + std::string(fields[k]) + "' is not a number");
    }
    return {pos, {}, std::move(notes)};
}

}  // namespace tarnwick
