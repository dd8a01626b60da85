#include "unit/state/test_engine.h"

#include <bit>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "platform/library_binder.h"
#include "state/castling_moves.h"
#include "state/state_check.h"
#include "support/test_support.h"
#include "unit/state/reference_moves.h"

namespace tarnwick::test {

namespace {

std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void fillPieceTables(Engine& e) {
    const int weights[7] = {0, 32, 1, 2, 512, 1024, 0};
    const int values[7] = {0, 120, 430, 439, 670, 1390, 0};
    for (int p = 1; p <= 12; ++p) {
        int kind = kindOf(p);
        e.tables.PieceKind[p] = static_cast<std::int16_t>(kind);
        e.tables.PhaseWeight[p] = static_cast<std::int16_t>(weights[kind]);
        e.eval.PieceValue[p] = static_cast<std::int16_t>(values[kind]);
    }
    for (int sq = 0; sq <= 0x77; ++sq) {
        int rank = 8 - rowOf(sq);
        if (isPlayingSquare(sq) && rank >= 2 && rank <= 7) {
            e.tables.PawnMaskCode[sq] = static_cast<std::int16_t>(1 << (rank - 2));
        }
    }
    for (int m = 0; m <= 126; ++m) {
        e.tables.PawnFileValue[m] =
            static_cast<std::int16_t>(std::popcount(unsigned(m)) >= 2 ? 35 : 0);
    }
    e.tables.RookRightSquare[pieceSquareIndex(WhiteRook, 0x77)] = RightWhiteShort;
    e.tables.RookRightSquare[pieceSquareIndex(WhiteRook, 0x70)] = RightWhiteLong;
    e.tables.RookRightSquare[pieceSquareIndex(BlackRook, 0x07)] = RightBlackShort;
    e.tables.RookRightSquare[pieceSquareIndex(BlackRook, 0x00)] = RightBlackLong;
}

// Arbitrary but fixed values: the tests check that make applies the tables,
// whatever they hold.
void fillPieceSquareSets(Engine& e) {
    std::uint64_t state = 7;
    for (int p = 1; p <= 12; ++p) {
        for (int sq = 0; sq <= 0x77; ++sq) {
            if (!isPlayingSquare(sq)) continue;
            e.eval.PieceSquareMid[pieceSquareIndex(p, sq)] =
                static_cast<std::int16_t>(splitmix64(state) % 81) - 40;
            e.eval.PieceSquareEnd[pieceSquareIndex(p, sq)] =
                static_cast<std::int16_t>(splitmix64(state) % 81) - 40;
        }
    }
}

void fillKeys(Engine& e) {
    std::uint64_t state = 2024;
    PositionState& p = e.pos;
    for (int piece = 0; piece <= 12; ++piece) {
        for (int sq = 0; sq <= 0x77; ++sq) {
            if (!isPlayingSquare(sq)) continue;
            int at = pieceSquareIndex(piece, sq);
            p.SearchKeyA[at] = static_cast<std::int32_t>(splitmix64(state));
            p.SearchKeyB[at] = static_cast<std::int32_t>(splitmix64(state));
            p.BookKeyA[at] = static_cast<std::int32_t>(splitmix64(state));
            p.BookKeyB[at] = static_cast<std::int32_t>(splitmix64(state));
        }
    }
}

const PieceSquareTable<std::int32_t>& keyTable(const PositionState& p, int which) {
    switch (which) {
        case KeySearchA:
            return p.SearchKeyA;
        case KeySearchB:
            return p.SearchKeyB;
        case KeyBookA:
            return p.BookKeyA;
        default:
            return p.BookKeyB;
    }
}

std::int32_t moveDelta(const PieceSquareTable<std::int32_t>& t, int piece, int from, int to) {
    return t[pieceSquareIndex(piece, from)] ^ t[pieceSquareIndex(Empty, from)] ^
           t[pieceSquareIndex(piece, to)] ^ t[pieceSquareIndex(Empty, to)];
}

// The key change of each castling and each en passant capture, worked out
// from the key tables the way a move changes the squares.
void fillKeyDeltas(Engine& e) {
    PositionState& p = e.pos;
    for (int which = 0; which < 4; ++which) {
        const auto& t = keyTable(p, which);
        for (int c = 0; c < 4; ++c) {
            const CastlingMove& cm = CastlingMoves[c];
            int king = cm.side == White ? WhiteKing : BlackKing;
            int rook = cm.side == White ? WhiteRook : BlackRook;
            p.CastleKeyDelta[static_cast<std::size_t>(cm.keyDelta)]
                            [static_cast<std::size_t>(which)] =
                moveDelta(t, king, cm.kingFrom, cm.kingTo) ^
                moveDelta(t, rook, cm.rookFrom, cm.rookTo);
        }
        for (int from = 0; from <= 0x77; ++from) {
            int side = rowOf(from) == 3 ? White : rowOf(from) == 4 ? Black : 0;
            if (side == 0 || !isPlayingSquare(from)) continue;
            for (int to : {from - 16 * side - 1, from - 16 * side + 1}) {
                if (!isPlayingSquare(to) || rowOf(to) != rowOf(from) - side) continue;
                int own = side == White ? WhitePawn : BlackPawn;
                int taken = to + 16 * side;
                std::int32_t delta =
                    moveDelta(t, own, from, to) ^
                    t[pieceSquareIndex(own == WhitePawn ? BlackPawn : WhitePawn, taken)] ^
                    t[pieceSquareIndex(Empty, taken)];
                p.EnPassantKeyDelta[static_cast<std::size_t>(which)]
                                   [static_cast<std::size_t>(from + EnPassantStride * to)] = delta;
            }
        }
    }
}

}  // namespace

std::unique_ptr<Engine> makeTestEngine() {
    auto engine = makeEngine();
    fillGeometry(engine->tables);
    fillPieceTables(*engine);
    fillPieceSquareSets(*engine);
    fillKeys(*engine);
    fillKeyDeltas(*engine);
    setGamePosition(*engine, StartPlacement, White);
    return engine;
}

void setGamePosition(Engine& engine, std::string_view placement, int side,
                     std::string_view rights) {
    PositionState& p = engine.pos;
    setBoard(p.Board, placement);
    ScratchState scratch = computeScratchState(engine);
    p.PlyState[0] = scratch.record;
    p.PieceCount = scratch.pieceCount;
    p.bookHashA = scratch.bookHashA;
    p.bookHashB = scratch.bookHashB;
    p.sideToMove = static_cast<std::int16_t>(side);
    p.gameMoveCount = 0;
    p.ply = 0;
    p.Moves[LastGameMove] = MoveRecord{};
    p.CastleRight.fill(0);
    const std::string_view letters = "KkQq";  // CastlingMoves order
    for (std::size_t c = 0; c < 4; ++c) {
        if (rights.find(letters[c]) != std::string_view::npos)
            p.CastleRight[CastlingMoves[c].right] = 1;
    }
}

MoveRecord legalMove(const Engine& engine, std::string_view text) {
    int from = sq(text.substr(0, 2));
    int to = sq(text.substr(2, 2));
    const std::string_view promotions = "nbrq";
    for (const MoveRecord& m : referenceLegalMoves(engine)) {
        bool castling = isCastlingKind(m.kind);
        int mFrom = castling ? m.placed : m.from;
        int mTo = castling ? m.captured : m.to;
        if (mFrom != from || mTo != to) continue;
        if (text.size() == 5) {
            auto k = promotions.find(text[4]);
            if (k == std::string_view::npos || m.placed != m.moving + int(k) + 1) continue;
        }
        return m;
    }
    throw std::invalid_argument("no legal move " + std::string(text));
}

MoveRecord doubleStep(Piece pawn, std::string_view from, std::string_view to) {
    MoveRecord r{};
    r.from = static_cast<std::uint8_t>(sq(from));
    r.to = static_cast<std::uint8_t>(sq(to));
    r.placed = static_cast<std::uint8_t>(pawn);
    r.moving = static_cast<std::uint8_t>(pawn);
    return r;
}

MoveRecord castlingRecord(int kind) {
    const CastlingMove& cm = castlingOfKind(kind);
    MoveRecord r{};
    r.from = static_cast<std::uint8_t>(cm.rookFrom);
    r.to = static_cast<std::uint8_t>(cm.rookTo);
    r.placed = static_cast<std::uint8_t>(cm.kingFrom);
    r.kind = static_cast<std::uint8_t>(kind);
    r.moving = static_cast<std::uint8_t>(cm.side == White ? WhiteRook : BlackRook);
    r.captured = static_cast<std::uint8_t>(cm.kingTo);
    return r;
}

bool primitiveBuilt(const char* name) {
    std::error_code error;
    return std::filesystem::exists(platform::primitiveLibraryPath(name), error);
}

bool transitTestsBuilt() {
    for (const char* name : {"KING_TRANSIT_SAFE_F1", "KING_TRANSIT_SAFE_G1", "KING_TRANSIT_SAFE_D1",
                             "KING_TRANSIT_SAFE_C1", "KING_TRANSIT_SAFE_F8", "KING_TRANSIT_SAFE_G8",
                             "KING_TRANSIT_SAFE_D8", "KING_TRANSIT_SAFE_C8"}) {
        if (!primitiveBuilt(name)) return false;
    }
    return true;
}

}  // namespace tarnwick::test
