#include "state/make_move.h"

#include "eval/static_score.h"
#include "platform/primitives.h"
#include "state/castling_moves.h"
#include "state/make_terms.h"

namespace tarnwick {

namespace {

// The four makes differ only where the variant says so:
//   Full        the search make, castling rights and king-moved flags kept;
//   NoCastling  once neither side can castle: no right is read or changed;
//   Capture     as NoCastling, and the record's bytes 6-8 are left alone;
//   Game        the game move: both key pairs, no search outputs, castling
//               never refused, the score change returned.
enum class Variant { Full, NoCastling, Capture, Game };

template <Variant V>
class MoveMaker {
    static constexpr bool KeepsRights = V == Variant::Full || V == Variant::Game;
    static constexpr bool IsSearch = V != Variant::Game;

  public:
    MoveMaker(Engine& engine, long index)
        : e_(engine),
          p_(engine.pos),
          t_(engine.tables),
          mv_(engine.pos.Moves[index]),
          R_(engine.pos.PlyState[IsSearch ? engine.pos.ply : 0]),
          s_(engine.pos.sideToMove),
          from_(mv_.from),
          to_(mv_.to),
          placed_(mv_.placed),
          m_(mv_.moving),
          c_(mv_.captured) {}

    // The search makes' report; for the game move, only the score change.
    MadeMove run() {
        play();
        return made_;
    }
    std::int16_t runGame() {
        play();
        return gameChange_;
    }

  private:
    // The record's bytes 6-8 still show the rights cleared (the last game
    // move's record keeps them); the unmake reads them from MadeMove, since a
    // search may write the move's score over bytes 6-7 while it is made.
    void play() {
        if constexpr (V != Variant::Capture) {
            mv_.score = 0;
            mv_.rookRight = 0;
        }
        if constexpr (IsSearch) made_.captured = static_cast<std::int16_t>(c_);

        int moverKind = t_.PieceKind[m_];
        if (moverKind == PawnKind) return pawnMove();
        if (moverKind == RookKind && isCastlingKind(mv_.kind)) return castle();
        if (moverKind == RookKind) return finish(rookMove());
        finish(otherPieceMove());
    }

    // ---- pawns ----

    void pawnMove() {
        if (placed_ != m_) return finish(promotion());
        if (isEnPassantKind(mv_.kind)) return enPassant();
        if (c_ == Empty) return finish(pawnPush());
        finish(t_.PieceKind[c_] == PawnKind ? pawnTakesPawn() : pawnTakesPiece());
    }

    int promotion() {
        if constexpr (IsSearch) made_.advancedPawn = 1;
        p_.PieceCount[m_] -= 1;
        p_.PieceCount[placed_] += 1;
        R_.weight(s_) += t_.PhaseWeight[placed_] - PawnWeight;
        int g = fileValue(removePawn(s_, from_, from_)) + e_.eval.PieceValue[placed_] - PawnValue;
        if (c_ == Empty) return g;
        R_.count(-s_) -= 1;
        R_.weight(-s_) -= t_.PhaseWeight[c_];
        p_.PieceCount[c_] -= 1;
        g += e_.eval.PieceValue[c_];
        if (takeRookRight() && R_.moved(-s_) == 0) g += CastlingTerm;
        return g;
    }

    void enPassant() {
        int taken = to_ + 16 * s_;  // the pawn beside the capturer, behind `to`
        p_.PieceCount[c_] -= 1;
        R_.weight(-s_) -= PawnWeight;
        R_.count(-s_) -= 1;
        int a = removePawn(s_, from_, from_);
        int b = removePawn(-s_, to_, taken);
        int n = addPawn(s_, to_);
        foldEnPassantKeys();
        p_.Board[taken] = Empty;
        p_.Board[from_] = Empty;
        p_.Board[to_] = static_cast<std::int16_t>(m_);
        if constexpr (IsSearch) setSearchOutputs();
        const auto& set = pieceSquareSet();
        int change = fileValue(a) - fileValue(b) - fileValue(n) +
                     set[pieceSquareIndex(placed_, to_)] + set[pieceSquareIndex(Empty, to_)] +
                     set[pieceSquareIndex(c_, taken)] - set[pieceSquareIndex(m_, from_)] +
                     PawnValue;
        addChange(change);
    }

    int pawnTakesPawn() {
        p_.PieceCount[c_] -= 1;
        int a = removePawn(s_, from_, from_);
        int b = removePawn(-s_, to_, to_);
        int n = addPawn(s_, to_);
        R_.weight(-s_) -= PawnWeight;
        R_.count(-s_) -= 1;
        return fileValue(a) - fileValue(b) - fileValue(n) + PawnValue;
    }

    int pawnTakesPiece() {
        markAdvancedPawn();
        p_.PieceCount[c_] -= 1;
        int a = removePawn(s_, from_, from_);
        int n = addPawn(s_, to_);
        R_.weight(-s_) -= t_.PhaseWeight[c_];
        R_.count(-s_) -= 1;
        return fileValue(a) + e_.eval.PieceValue[c_] - fileValue(n);
    }

    int pawnPush() {
        markAdvancedPawn();
        mask(s_, from_) += static_cast<std::uint8_t>(maskCode(to_) - maskCode(from_));
        return 0;
    }

    // A push or a capture of a piece from the mover's fifth rank or beyond.
    void markAdvancedPawn() {
        if constexpr (IsSearch) {
            if (s_ == White ? from_ < WhiteFifthRankEnd : from_ > SquareBeforeBlackFifthRank) {
                made_.advancedPawn = 1;
            }
        }
    }

    // ---- pieces ----

    int rookMove() {
        int g = capturePart();
        if constexpr (KeepsRights) {
            int r = t_.RookRightSquare[pieceSquareIndex(m_, from_)];
            if (r != 0 && p_.CastleRight[r] == 1) {
                p_.CastleRight[r] = 0;
                mv_.score = static_cast<std::int16_t>(r);
                made_.moverRight = static_cast<std::uint8_t>(r);
                if (R_.moved(s_) == 0) g -= CastlingTerm;
            }
        }
        return g;
    }

    int otherPieceMove() {
        int g = capturePart();
        if (m_ == WhiteKing || m_ == BlackKing) {
            int side = m_ == WhiteKing ? White : Black;
            R_.king(side) = static_cast<std::uint8_t>(to_);
            if constexpr (V == Variant::Full) R_.moved(side) = 1;
            // The game counts king moves; the count stops at its top so that
            // a long game can never wrap it back to "not moved".
            if constexpr (V == Variant::Game) {
                if (R_.moved(side) < KingMovedMost) R_.moved(side) += 1;
            }
        }
        return g;
    }

    int capturePart() {
        if (c_ == Empty) return 0;
        p_.PieceCount[c_] -= 1;
        R_.count(-s_) -= 1;
        int capturedKind = t_.PieceKind[c_];
        if (capturedKind == PawnKind) {
            R_.weight(-s_) -= PawnWeight;
            return PawnValue - fileValue(removePawn(-s_, to_, to_));
        }
        if (KeepsRights && capturedKind == RookKind) {
            R_.weight(-s_) -= RookWeight;
            if (!takeRookRight()) return RookCaptureValue;
            return R_.moved(-s_) == 0 ? RookAtHomeCaptureValue : RookCaptureValue;
        }
        R_.weight(-s_) -= t_.PhaseWeight[c_];
        return e_.eval.PieceValue[c_];
    }

    // Capturing a rook that still carries a castling right removes the right.
    // Only rooks are looked up: the table stops short of the king codes,
    // which a search line through a captured king would bring here.
    bool takeRookRight() {
        if constexpr (KeepsRights) {
            if (t_.PieceKind[c_] != RookKind) return false;
            int r = t_.RookRightSquare[pieceSquareIndex(c_, to_)];
            if (r != 0 && p_.CastleRight[r] == 1) {
                p_.CastleRight[r] = 0;
                mv_.rookRight = static_cast<std::uint8_t>(r);
                made_.takenRight = static_cast<std::uint8_t>(r);
                return true;
            }
        }
        return false;
    }

    // ---- castling ----

    void castle() {
        const CastlingMove& cm = castlingOfKind(mv_.kind);
        int king = cm.side == White ? WhiteKing : BlackKing;
        p_.Board[cm.rookFrom] = Empty;
        p_.Board[cm.kingFrom] = Empty;
        p_.Board[cm.rookTo] = static_cast<std::int16_t>(m_);
        p_.Board[cm.kingTo] = static_cast<std::int16_t>(king);
        if constexpr (V == Variant::NoCastling || V == Variant::Capture) {
            made_.refused = true;
            return;
        }
        if constexpr (V == Variant::Full) {
            if (!castlingAllowed(cm)) {
                made_.refused = true;
                return;
            }
        }
        R_.hashA ^= p_.CastleKeyDelta[keyDeltaOf(cm)][KeySearchA];
        R_.hashB ^= p_.CastleKeyDelta[keyDeltaOf(cm)][KeySearchB];
        if constexpr (IsSearch) {
            made_.hashA = R_.hashA;
            made_.hashB = R_.hashB;
        } else {
            p_.bookHashA ^= p_.CastleKeyDelta[keyDeltaOf(cm)][KeyBookA];
            p_.bookHashB ^= p_.CastleKeyDelta[keyDeltaOf(cm)][KeyBookB];
        }
        p_.CastleRight[cm.right] = 0;
        mv_.score = static_cast<std::int16_t>(cm.right);
        made_.moverRight = static_cast<std::uint8_t>(cm.right);
        R_.moved(cm.side) = 1;
        R_.king(cm.side) = static_cast<std::uint8_t>(cm.kingTo);
        if constexpr (IsSearch) setSearchOutputs();
        addChange(CastlingTerm);
    }

    bool castlingAllowed(const CastlingMove& cm) const {
        return p_.CastleRight[cm.right] == 1 && R_.moved(cm.side) == 0 &&
               transitSafe(cm.transitFirst) && transitSafe(cm.transitSecond);
    }

    bool transitSafe(int square) const {
        const std::int16_t* board = p_.Board.zero();
        switch (square) {
            case 0x75:
                return prim::KING_TRANSIT_SAFE_F1(board) != 0;
            case 0x76:
                return prim::KING_TRANSIT_SAFE_G1(board) != 0;
            case 0x73:
                return prim::KING_TRANSIT_SAFE_D1(board) != 0;
            case 0x72:
                return prim::KING_TRANSIT_SAFE_C1(board) != 0;
            case 0x05:
                return prim::KING_TRANSIT_SAFE_F8(board) != 0;
            case 0x06:
                return prim::KING_TRANSIT_SAFE_G8(board) != 0;
            case 0x03:
                return prim::KING_TRANSIT_SAFE_D8(board) != 0;
            default:
                return prim::KING_TRANSIT_SAFE_C8(board) != 0;
        }
    }

    // ---- the common tail ----

    void finish(int g) {
        if constexpr (IsSearch) {
            setSearchOutputs();
            std::int16_t scratch[4];
            prim::MOVE_KEY_UPDATE(&scratch[0], &scratch[1], &scratch[2], &scratch[3], &mv_.from,
                                  &mv_.to, &mv_.placed, &mv_.kind, &mv_.moving, &mv_.captured,
                                  p_.SearchKeyA.zero(), p_.SearchKeyB.zero(), &R_.hashA, &R_.hashB,
                                  p_.Board.zero());
            made_.hashA = R_.hashA;
            made_.hashB = R_.hashB;
        } else {
            p_.Board[from_] = Empty;
            p_.Board[to_] = static_cast<std::int16_t>(placed_);
            foldMoveKeys(p_.SearchKeyA, p_.SearchKeyB, R_.hashA, R_.hashB);
            foldMoveKeys(p_.BookKeyA, p_.BookKeyB, p_.bookHashA, p_.bookHashB);
        }
        const auto& set = pieceSquareSet();
        addChange(g + set[pieceSquareIndex(placed_, to_)] + set[pieceSquareIndex(c_, to_)] -
                  set[pieceSquareIndex(m_, from_)]);
    }

    // The search makes add the change to the record and report the new score
    // from the mover's side; the game move leaves the change to its caller.
    void addChange(int change) {
        if constexpr (IsSearch) {
            R_.score = static_cast<std::int16_t>(R_.score + s_ * change);
            made_.staticScore = static_cast<std::int16_t>(s_ * R_.score);
        } else {
            gameChange_ = static_cast<std::int16_t>(change);
        }
    }

    void setSearchOutputs() {
        made_.kingToMove = R_.king(-s_);
        made_.kingMover = R_.king(s_);
        made_.piecesToMove = R_.count(-s_);
    }

    void foldMoveKeys(const PieceSquareTable<std::int32_t>& tableA,
                      const PieceSquareTable<std::int32_t>& tableB, std::int32_t& halfA,
                      std::int32_t& halfB) {
        const int squares[4][2] = {{m_, from_}, {c_, to_}, {Empty, from_}, {placed_, to_}};
        for (const auto& [piece, square] : squares) {
            halfA ^= tableA[pieceSquareIndex(piece, square)];
            halfB ^= tableB[pieceSquareIndex(piece, square)];
        }
    }

    void foldEnPassantKeys() {
        long at = from_ + EnPassantStride * to_;
        R_.hashA ^= p_.EnPassantKeyDelta[KeySearchA].at(at);
        R_.hashB ^= p_.EnPassantKeyDelta[KeySearchB].at(at);
        if constexpr (IsSearch) {
            made_.hashA = R_.hashA;
            made_.hashB = R_.hashB;
        } else {
            p_.bookHashA ^= p_.EnPassantKeyDelta[KeyBookA].at(at);
            p_.bookHashB ^= p_.EnPassantKeyDelta[KeyBookB].at(at);
        }
    }

    // The set is chosen after the move's capture: the opponent's material
    // weight tells whether the middlegame is over.
    const PieceSquareTable<std::int16_t>& pieceSquareSet() const {
        return pieceSquareSetFor(e_.eval, R_, s_);
    }

    // ---- pawn masks ----

    std::uint8_t& mask(int side, int square) { return R_.mask(side * t_.FileOfSquare[square]); }
    std::uint8_t maskCode(int square) const {
        return static_cast<std::uint8_t>(t_.PawnMaskCode[square]);
    }
    int fileValue(int maskValue) const { return t_.PawnFileValue[maskValue]; }

    // Takes the pawn's bit off the file of fileSquare; returns the mask before.
    int removePawn(int side, int fileSquare, int pawnSquare) {
        std::uint8_t& m = mask(side, fileSquare);
        int before = m;
        m = static_cast<std::uint8_t>(m - maskCode(pawnSquare));
        return before;
    }

    // Puts the mover's pawn bit for `square` on its file; returns the mask after.
    int addPawn(int side, int square) {
        std::uint8_t& m = mask(side, square);
        m = static_cast<std::uint8_t>(m + maskCode(square));
        return m;
    }

    Engine& e_;
    PositionState& p_;
    const BoardTables& t_;
    MoveRecord& mv_;
    PlyRecord& R_;
    const int s_;
    const int from_, to_, placed_, m_, c_;
    MadeMove made_{};
    std::int16_t gameChange_ = 0;
};

}  // namespace

MadeMove makeMove(Engine& engine, long i) {
    return MoveMaker<Variant::Full>(engine, i).run();
}

MadeMove makeMoveNoCastling(Engine& engine, long i) {
    return MoveMaker<Variant::NoCastling>(engine, i).run();
}

MadeMove makeCapture(Engine& engine, long i) {
    return MoveMaker<Variant::Capture>(engine, i).run();
}

std::int16_t applyGameMove(Engine& engine, long i) {
    return MoveMaker<Variant::Game>(engine, i).runGame();
}

std::int16_t markCheckCode(Engine& engine, long i, std::int16_t kingSquare, std::int16_t side) {
    PositionState& p = engine.pos;
    const BoardTables& t = engine.tables;
    const auto index = static_cast<std::int32_t>(i);
    const std::int16_t code = prim::CHECK_GIVEN_BY_MOVE(
        p.Moves.zero(), p.Board.zero(), t.LineDirection.zero(), t.SquareRelation.zero(),
        t.EvasionTable.zero(), &kingSquare, &side, &index);
    p.Moves[i].kind = static_cast<std::uint8_t>(code);
    return code;
}

}  // namespace tarnwick
