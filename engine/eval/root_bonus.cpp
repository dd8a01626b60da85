#include "eval/root_bonus.h"

#include "eval/board_predicates.h"

namespace tarnwick {

namespace {

using rootbonus::FilePassedPawn;
using rootbonus::LonePawnPair;
using rootbonus::PawnUnsupported;
using rootbonus::SquareAttacked;

constexpr int LongestLine = 7;
// Squares by name, as the rules below cite them.
constexpr int A3 = 0x50, B3 = 0x51, G3 = 0x56, H3 = 0x57, D4 = 0x43, E4 = 0x44;
constexpr int D5 = 0x33, E5 = 0x34, A6 = 0x20, B6 = 0x21, G6 = 0x26, H6 = 0x27;
constexpr int D6 = 0x23, E6 = 0x24, E1 = 0x74, E8 = 0x04;

// Material weight above which the opponent still has middlegame force: the
// knight's guard of its king and the king's pawn shelter count only then.
constexpr int MiddlegameWeight = 1219;
// Both sides at most this heavy: a lone bishop pair outweighs the opponent.
constexpr int BishopPairWeight = 1600;

constexpr int PawnProbeLonePair = 10;  // enemy pawn that stands alone beside a file
constexpr int PawnProbeWeakPawn = 15;  // and one that nothing can defend or stop
constexpr int PawnSafeAdvance = 3;     // pawn in, or stepping into, the enemy half
constexpr int PawnAttacksPiece = 1;    // pawn attacks an enemy piece
constexpr int PassedPawnBonus = 20;    // nothing stops the pawn on its way
constexpr int IsolatedNeighbourPenalty = 10;
constexpr int RamBonus = 10;  // pawn blocked by an enemy pawn deep in the enemy half
constexpr int DeepRamBonus = 15;
constexpr int OutpostContested = 15;  // knight in the enemy half where an enemy pawn can chase it
constexpr int KnightGuardsKing = 5;
constexpr int KnightCheckThreat = 5;  // knight can jump next to a knight's check
constexpr int PlacedBonus = 1;        // one piece landing safely in the enemy half
constexpr int BishopPairBonus = 10;
constexpr int BishopSafe = 5;
constexpr int RookDiagonalPin = 10;  // enemy queen or bishop pinning a piece to the rook
constexpr int RookLinePin = 5;       // the same on the rook's own lines
constexpr int OpenFile = 5;
constexpr int OpenFileWeakKing = 10;  // no enemy rook, or the enemy king on its back rank
constexpr int OpenFileSeventh = 20;
constexpr int OpenFileEntry = 15;
constexpr int QueenLineQueen = 3;
constexpr int QueenDiagonalBishop = 15;
constexpr int QueenLineRook = 5;
constexpr int QueenTropism = 3;
constexpr int ShelterFront = 15;
constexpr int ShelterSide = 10;
constexpr int KingLineQueen = 15;
constexpr int KingLineSlider = 10;

bool isDiagonal(int step) {
    return step == 15 || step == -15 || step == 17 || step == -17;
}

// Penalty of a bishop by the square of the own pawn right in front of it:
// central pawns that wall the bishop in cost most. White's squares; black's
// are the same ranks mirrored.
int bishopBlockPenalty(int pawnSquare) {
    const int file = colOf(pawnSquare);
    const int rank = 8 - rowOf(pawnSquare);
    const bool centre = file == 3 || file == 4;  // d, e
    const bool flank = file == 2 || file == 5;   // c, f
    if (centre && rank == 2) return 20;
    if (centre && rank == 3) return 10;
    if ((centre && rank == 4) || (flank && rank == 3)) return 5;
    if (flank && rank == 2) return 15;
    if (flank && rank == 4) return 3;
    if (rank == 2) return 2;  // a, b, g, h
    return 1;
}

// The first two pieces on a line from a square, within seven steps; the
// edge of the board ends the line.
struct LinePieces {
    int count = 0;
    int first = Empty;
    int second = Empty;
    int firstSquare = 0;

    bool has(int piece) const {
        return (count > 0 && first == piece) || (count > 1 && second == piece);
    }
};

LinePieces piecesOnLine(const BoardArray& board, int square, int step) {
    LinePieces line;
    int cell = square;
    for (int i = 0; i < LongestLine && line.count < 2; ++i) {
        cell += step;
        const int piece = board[cell];
        if (piece == OffBoard) break;
        if (piece == Empty) continue;
        if (++line.count == 1) {
            line.first = piece;
            line.firstSquare = cell;
        } else {
            line.second = piece;
        }
    }
    return line;
}

// The scan of one side's pieces. Offsets are written as for white; black
// reads the board turned, so every offset changes sign. Where a rule is not
// simply turned for black, the black form is spelled out.
class SideScan {
  public:
    SideScan(const Engine& engine, int side, int mover)
        : e_(engine),
          board_(engine.pos.Board),
          root_(engine.pos.PlyState[0]),
          side_(side),
          isMover_(side == mover) {}

    int pawn(int s);
    int knight(int s);
    int bishop(int s);
    int rook(int s);
    int queen(int s);
    int king(int s);

  private:
    int own(int whiteCode) const { return side_ == White ? whiteCode : whiteCode + 6; }
    int enemy(int whiteCode) const { return side_ == White ? whiteCode + 6 : whiteCode; }
    bool isEnemy(int piece) const {
        return side_ == White ? isBlackPiece(piece) : isWhitePiece(piece);
    }
    int at(int square, int whiteOffset) const { return square + whiteOffset * side_; }
    int cell(int square, int whiteOffset) const { return board_[at(square, whiteOffset)]; }
    bool inEnemyHalf(int square) const { return side_ == White ? square < 64 : square > 55; }
    bool attacked(int square) const { return SquareAttacked(board_, square, -side_); }
    int relation(int a, int b) const { return e_.tables.SquareRelation[a * 120 + b]; }
    bool near(int square, int kingSquare) const {
        const int r = relation(square, kingSquare);
        return r == 1 || r == 2;
    }
    int ownKing() const { return root_.king(side_); }
    int enemyKing() const { return root_.king(-side_); }
    bool enemyPawnAt(int square, int whiteOffset) const {
        return cell(square, whiteOffset) == enemy(WhitePawn);
    }

    // One piece of the side may earn the bonus for standing, or reaching a
    // square, safely in the enemy half; `placed` records that it did.
    int placement(bool inHalf, int square, bool& placed) const {
        if (placed || !inHalf || attacked(square)) return 0;
        placed = true;
        return PlacedBonus;
    }
    int safety(int s, bool& placed) const {
        if (attacked(s) || !inEnemyHalf(s) || root_.count(-side_) <= 1) return 0;
        placed = true;
        return PlacedBonus;
    }

    // The mover's look at an enemy pawn that a piece meets: a pawn alone
    // beside its neighbour's file, and a pawn next to a file where the mover
    // has a passed pawn.
    int pieceProbe(int q) const {
        if (!isMover_) return 0;
        int v = LonePawnPair(board_, q, enemy(WhitePawn)) ? PawnProbeLonePair : 0;
        if (FilePassedPawn(board_, q + 1, side_) || FilePassedPawn(board_, q - 1, side_)) {
            v += PawnProbeWeakPawn;
        }
        return v;
    }
    int pawnProbe(int q) const {
        int v = LonePawnPair(board_, q, enemy(WhitePawn)) ? PawnProbeLonePair : 0;
        if (PawnUnsupported(board_, q, enemy(WhitePawn))) v += PawnProbeWeakPawn;
        return v;
    }

    bool passedPawn(int s) const;
    int knightBlocking(int s) const;
    int rookLines(int s, int& mobility, bool& placed) const;
    int openFile(int s) const;
    int shelter(int s) const;

    const Engine& e_;
    const BoardArray& board_;
    const PlyRecord& root_;
    int side_;
    bool isMover_;
};

bool SideScan::passedPawn(int s) const {
    int current = s;
    for (int i = 0; i < LongestLine; ++i) {
        const int next = at(current, -16);
        const int piece = board_[next];
        if (piece == Empty) {
            if (enemyPawnAt(current, -15) || enemyPawnAt(current, -17)) return false;
        } else if (piece == OffBoard) {
            return true;
        } else if (piece == enemy(WhitePawn)) {
            return false;
        }
        current = next;
    }
    return false;
}

int SideScan::pawn(int s) {
    int v = 0;
    int mobility = 0;
    bool placed = false;
    // A pawn that stands, or can step, safely in the enemy half.
    const int front = at(s, -16);
    if (inEnemyHalf(s) && !attacked(s)) {
        v += PawnSafeAdvance;
        placed = true;
    } else if (board_[front] == Empty && inEnemyHalf(front) && !attacked(front)) {
        v += PawnSafeAdvance;
        placed = true;
    }
    if (board_[front] == Empty) ++mobility;
    // Captures, and a safe square to capture on.
    for (int offset : {-17, -15}) {
        const int target = at(s, offset);
        const int piece = board_[target];
        if (!isEnemy(piece)) continue;
        if (piece != enemy(WhitePawn)) v += PawnAttacksPiece;
        ++mobility;
        if (inEnemyHalf(target) && !placed && !attacked(target)) {
            v += PawnSafeAdvance;
            placed = true;
        }
    }
    // A passed pawn; otherwise the mover looks at the enemy pawns it attacks.
    if (passedPawn(s)) {
        v += PassedPawnBonus;
    } else if (isMover_) {
        for (int offset : {-17, -15}) {
            if (enemyPawnAt(s, offset)) v += pawnProbe(at(s, offset));
        }
    }
    // A lone pawn beside its neighbour's file, off its home ranks.
    const bool offHome = side_ == White ? s > 23 : s < 96;
    if (offHome && LonePawnPair(board_, s, own(WhitePawn))) v -= IsolatedNeighbourPenalty;
    // A ram in the enemy half; black's limits are its own.
    const bool ram = enemyPawnAt(s, -16) && !enemyPawnAt(s, -17) && !enemyPawnAt(s, -15);
    if (side_ == White && s < 64 && ram) v += s < 48 ? DeepRamBonus : RamBonus;
    if (side_ == Black && s > 39 && ram) v += s > 55 ? DeepRamBonus : RamBonus;
    // The pawn's own value and its mobility together.
    return v + mobility;
}

// A knight right in front of its own pawn, or one rank further up a centre
// file with the pawn two ranks behind, keeps that pawn from advancing.
int SideScan::knightBlocking(int s) const {
    const int pawnCode = own(WhitePawn);
    if (cell(s, 16) == pawnCode) {
        if (side_ == White) {
            if (s == D4 || s == E4) return -10;
            if (s == A3 || s == B3 || s == G3 || s == H3) return -3;
        } else {
            if (s == D6 || s == E6) return -10;
            if (s == A6 || s == B6 || s == G6 || s == H6) return -3;
        }
        return 0;
    }
    if (cell(s, 16) == Empty && cell(s, 32) == pawnCode && (s == D5 || s == E5)) return -5;
    return 0;
}

int SideScan::knight(int s) {
    int v = knightBlocking(s);
    bool placed = false;
    // Outpost: safe in the enemy half, unless an enemy pawn can chase it.
    if (!attacked(s) && inEnemyHalf(s) && root_.count(-side_) > 1) {
        if (enemyPawnAt(s, -31) || enemyPawnAt(s, -32)) {
            v -= OutpostContested;
        } else {
            v += PlacedBonus;
            placed = true;
        }
    }
    // Guard of the own king while the enemy still has middlegame force.
    if (root_.weight(-side_) > MiddlegameWeight && relation(s, ownKing()) == 4) {
        v += KnightGuardsKing;
    }
    // Every square it jumps to: mobility, a safe post in the enemy half, a
    // possible check, and the enemy pawns it attacks.
    int mobility = 0;
    bool checkThreat = false;
    for (int k = 1; k <= 8; ++k) {
        const int target = s + e_.tables.KnightOffsets[k];
        const int piece = board_[target];
        if (piece != Empty && !isEnemy(piece)) continue;
        ++mobility;
        if (!placed && inEnemyHalf(target) && !enemyPawnAt(target, -31) &&
            !enemyPawnAt(target, -32) && !attacked(target)) {
            v += PlacedBonus;
            placed = true;
        }
        if (relation(target, enemyKing()) == 4) checkThreat = true;
        if (piece == enemy(WhitePawn)) v += pieceProbe(target);
    }
    // Half the mobility counts, and a jump that could check the king.
    return v + mobility / 2 + (checkThreat ? KnightCheckThreat : 0);
}

int SideScan::bishop(int s) {
    int v = 0;
    // The own pawn in front; black's squares are white's mirrored.
    if (cell(s, 16) == own(WhitePawn)) {
        const int pawnSquare = at(s, 16);
        v -= bishopBlockPenalty(side_ == White ? pawnSquare : pawnSquare ^ 0x70);
    }
    // A bishop posted in the enemy half, out of reach of attack.
    const bool isAttacked = attacked(s);
    bool placed = false;
    if (!isAttacked && inEnemyHalf(s) && root_.count(-side_) > 1) {
        v += PlacedBonus;
        placed = true;
    }
    // Along each diagonal: mobility, the squares it could post on, the
    // enemy king's surroundings, and the first enemy pawn it meets.
    int mobility = 0;
    bool nearEnemyKing = false;
    for (int offset : {-17, -15, 15, 17}) {
        int square = s;
        for (int i = 0; i < LongestLine; ++i) {
            square = at(square, offset);
            const int piece = board_[square];
            if (piece != Empty && !isEnemy(piece)) break;
            ++mobility;
            v += placement(inEnemyHalf(square), square, placed);
            if ((piece == Empty || piece != enemy(WhitePawn)) && near(square, enemyKing())) {
                nearEnemyKing = true;
            }
            if (piece == Empty) continue;
            if (piece == enemy(WhitePawn)) v += pieceProbe(square);
            break;
        }
    }
    // A bishop pair against none, with little material left.
    if (root_.weight(White) <= BishopPairWeight && root_.weight(Black) <= BishopPairWeight &&
        e_.pos.PieceCount[own(WhiteBishop)] >= 2 && e_.pos.PieceCount[enemy(WhiteBishop)] == 0) {
        v += BishopPairBonus;
    }
    // Black's bishop counts as safe only when it also eyes the white king.
    if (!isAttacked && (side_ == White || nearEnemyKing)) v += BishopSafe;
    // Half the mobility counts.
    return v + mobility / 2;
}

int SideScan::rookLines(int s, int& mobility, bool& placed) const {
    int v = 0;
    const int lines[4] = {-16, -1, 16, 1};
    for (int n = 0; n < 4; ++n) {
        // The rook's last line (along the rank, away from the queen's side
        // for white) earns no placement.
        const bool placing = n < 3;
        const int step = lines[n] * side_;
        // Black's rook earns its placement by standing in the enemy half.
        auto placeAt = [&](int square) {
            const bool inHalf = side_ == White ? inEnemyHalf(square) : inEnemyHalf(s);
            return placing ? placement(inHalf, square, placed) : 0;
        };
        int square = s;
        LinePieces line;
        for (int i = 0; i < LongestLine && line.count < 2; ++i) {
            square += step;
            const int piece = board_[square];
            if (piece == OffBoard) break;
            if (piece == Empty) {
                if (line.count == 0) {
                    ++mobility;
                    v += placeAt(square);
                }
                continue;
            }
            if (++line.count == 2) {
                line.second = piece;
                break;
            }
            line.first = piece;
            ++mobility;
            if (piece == enemy(WhitePawn)) v += pieceProbe(square);
            if (isEnemy(piece)) v += placeAt(square);
        }
        if (line.count == 2 && !line.has(own(WhiteRook))) {
            if (line.has(enemy(WhiteQueen)) && !line.has(own(WhiteQueen))) {
                v -= RookLinePin;
            } else if (line.has(enemy(WhiteRook))) {
                v -= RookLinePin;
            }
        }
    }
    return v;
}

int SideScan::openFile(int s) const {
    const int col = colOf(s);
    for (int row = 0; row < 8; ++row) {
        const int square = row * 16 + col;
        if (square != s && board_[square] != Empty) return 0;
    }
    const int enemyBackRow = side_ == White ? 0 : 7;
    int v = e_.pos.PieceCount[enemy(WhiteRook)] == 0 || rowOf(enemyKing()) == enemyBackRow
                ? OpenFileWeakKing
                : OpenFile;
    // The file's squares on the enemy's second, first and third ranks.
    const int second = (side_ == White ? 1 : 6) * 16 + col;
    const int first = (side_ == White ? 0 : 7) * 16 + col;
    const int third = (side_ == White ? 2 : 5) * 16 + col;
    if (!attacked(second)) {
        v += OpenFileSeventh;
    } else if (!attacked(first) || !attacked(third)) {
        v += OpenFileEntry;
    }
    return v;
}

int SideScan::rook(int s) {
    bool placed = false;
    int v = safety(s, placed);
    // Diagonal pins against the rook.
    for (int offset : {-17, -15, 15, 17}) {
        const LinePieces line = piecesOnLine(board_, s, offset * side_);
        if (line.count != 2 || line.has(own(WhiteBishop))) continue;
        if (line.has(enemy(WhiteQueen)) && !line.has(own(WhiteQueen))) {
            v -= RookDiagonalPin;
        } else if (line.has(enemy(WhiteBishop))) {
            v -= RookDiagonalPin;
        }
    }
    // The rook's lines, their mobility, and an open file.
    int mobility = 0;
    v += rookLines(s, mobility, placed);
    v += openFile(s);
    return v + mobility / 3;
}

int SideScan::queen(int s) {
    bool placed = false;
    int v = safety(s, placed);
    bool tropism = false;
    for (int offset : {-17, -15, 15, 17, -16, 16, -1, 1}) {
        const int step = offset * side_;
        int square = s;
        LinePieces line;
        for (int i = 0; i < LongestLine && line.count < 2; ++i) {
            square += step;
            const int piece = board_[square];
            if (piece == OffBoard) break;
            if (piece == Empty) {
                if (line.count > 0) continue;
                v += placement(inEnemyHalf(square), square, placed);
                if (!enemyPawnAt(square, -31) && !enemyPawnAt(square, -32) &&
                    near(square, enemyKing())) {
                    tropism = true;
                }
                continue;
            }
            if (++line.count == 2) {
                line.second = piece;
                break;
            }
            line.first = piece;
            if (!isEnemy(piece)) continue;
            if (piece == enemy(WhitePawn)) v += pieceProbe(square);
            // Black's queen sees tropism only through a white pawn of the shelter.
            const bool counts = side_ == White || piece == enemy(WhitePawn);
            if (counts && near(square, enemyKing())) tropism = true;
            v += placement(inEnemyHalf(square), square, placed);
        }
        if (line.count != 2 || line.has(own(WhitePawn))) continue;
        if (isDiagonal(offset)) {
            if (line.has(enemy(WhiteQueen)) && !line.has(own(WhiteQueen)) &&
                !line.has(own(WhiteBishop))) {
                v -= QueenLineQueen;
            } else if (line.has(enemy(WhiteBishop)) && !line.has(own(WhiteBishop))) {
                v -= QueenDiagonalBishop;
            }
        } else {
            if (line.has(enemy(WhiteQueen)) && !line.has(own(WhiteQueen)) &&
                !line.has(own(WhiteRook))) {
                v -= QueenLineQueen;
            } else if (line.has(enemy(WhiteRook)) && !line.has(own(WhiteRook))) {
                v -= QueenLineRook;
            }
        }
    }
    return v + (tropism ? QueenTropism : 0);
}

int SideScan::shelter(int s) const {
    const int home = side_ == White ? E1 : E8;
    if (root_.weight(-side_) <= MiddlegameWeight || s == home) return 0;
    // Two ranks of a far shelter square may lie beyond the board's margin.
    auto ownPawnAt = [&](int whiteOffset) {
        const int square = at(s, whiteOffset);
        return square >= BoardLo && square <= BoardHi && board_[square] == own(WhitePawn);
    };
    int v = 0;
    if (!ownPawnAt(-16) && !ownPawnAt(-32)) {
        v -= ShelterFront;
        if (!ownPawnAt(-64)) v -= ShelterFront;
    }
    if (!ownPawnAt(-17) && !ownPawnAt(-33)) v -= ShelterSide;
    if (!ownPawnAt(-15) && !ownPawnAt(-31)) v -= ShelterSide;
    return v;
}

int SideScan::king(int s) {
    int v = shelter(s);
    for (int offset : {-17, -15, 15, 17, -16, 16, -1, 1}) {
        const LinePieces line = piecesOnLine(board_, s, offset * side_);
        if (line.count > 0 && line.first == enemy(WhitePawn)) v += pieceProbe(line.firstSquare);
        if (line.count != 2 || line.has(own(WhitePawn))) continue;
        const bool queenPin = line.has(enemy(WhiteQueen)) && !line.has(own(WhiteBishop)) &&
                              !line.has(own(WhiteQueen));
        if (queenPin) {
            v -= KingLineQueen;
        } else if (isDiagonal(offset)) {
            if (line.has(enemy(WhiteBishop)) && !line.has(own(WhiteBishop))) v -= KingLineSlider;
        } else {
            if (line.has(enemy(WhiteRook)) && !line.has(own(WhiteRook))) v -= KingLineSlider;
        }
    }
    return v;
}

int pieceBonus(SideScan& scan, int piece, int s) {
    switch (kindOf(piece)) {
        case WhitePawn:
            return scan.pawn(s);
        case WhiteKnight:
            return scan.knight(s);
        case WhiteBishop:
            return scan.bishop(s);
        case WhiteRook:
            return scan.rook(s);
        case WhiteQueen:
            return scan.queen(s);
        default:
            return scan.king(s);
    }
}

}  // namespace

// The move's own squares play no part: the scan reads the whole board after
// it.
std::int16_t rootMoveBonus(Engine& engine, int, int) {
    const PositionState& p = engine.pos;
    const int mover = -p.sideToMove;
    SideScan white(engine, White, mover);
    SideScan black(engine, Black, mover);
    std::int16_t sums[2] = {0, 0};  // white, black
    // The scan stops after twice as many pieces as white had before the move:
    // with black ahead in pieces, the ones nearest h1 may be left out.
    int remaining = 2 * p.PlyState[0].count(White);
    for (int i = 1; i <= 64; ++i) {
        const int s = engine.tables.SquareList[i];
        const int piece = p.Board[s];
        if (piece == Empty) continue;
        --remaining;
        const bool isWhite = isWhitePiece(piece);
        const int bonus = pieceBonus(isWhite ? white : black, piece, s);
        std::int16_t& sum = sums[isWhite ? 0 : 1];
        sum = static_cast<std::int16_t>(sum + bonus);
        if (remaining == 0) break;
    }
    return static_cast<std::int16_t>(sums[0] - sums[1]);
}

}  // namespace tarnwick
