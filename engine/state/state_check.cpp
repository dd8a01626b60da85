/*
 * Recomputes from the board alone the state that moves keep up step by step, and reports where the
 * incremental copy differs. computeScratchState walks the 64 squares of SquareList and feeds each
 * occupied one to addPiece, then takes the four keys from computeKeys. incrementalStateDifferences
 * builds that scratch state first and turns every mismatch into one line through compare.
 */
#include "state/state_check.h"

#include <sstream>

#include "state/keys.h"

namespace tarnwick {

namespace {

// Adds one piece's share: its piece count, its side's count and phase weight, the pawn-mask code
// of its square for a pawn, and its square for a king. With no king on the board the king byte
// stays 0.
void addPiece(const Engine& engine, ScratchState& out, int piece, int square) {
    const BoardTables& t = engine.tables;
    int side = isWhitePiece(piece) ? White : Black;
    PlyRecord& r = out.record;
    out.pieceCount[piece] += 1;
    r.count(side) += 1;
    r.weight(side) += t.PhaseWeight[piece];
    if (piece == WhitePawn || piece == BlackPawn) {
        // Masks are indexed by side times file, the same index the comparison below reads for
        // files 1 to 8.
        std::uint8_t& mask = r.mask(side * t.FileOfSquare[square]);
        mask = static_cast<std::uint8_t>(mask + t.PawnMaskCode[square]);
    }
    if (piece == WhiteKing || piece == BlackKing) r.king(side) = static_cast<std::uint8_t>(square);
}

template <typename T>
void compare(std::ostringstream& out, const char* what, T incremental, T scratch) {
    if (incremental != scratch) {
        // The unary plus prints byte-sized fields as numbers rather than as characters.
        out << what << ": incremental " << +incremental << ", from the board " << +scratch << '\n';
    }
}

}  // namespace

ScratchState computeScratchState(const Engine& engine) {
    const PositionState& p = engine.pos;
    ScratchState out;
    for (int k = 1; k <= 64; ++k) {
        int square = engine.tables.SquareList[k];
        int piece = p.Board[square];
        if (piece != Empty) addPiece(engine, out, piece, square);
    }
    PositionKeys keys = computeKeys(engine);
    out.record.hashA = keys.hashA;
    out.record.hashB = keys.hashB;
    out.bookHashA = keys.bookHashA;
    out.bookHashB = keys.bookHashB;
    return out;
}

std::string incrementalStateDifferences(const Engine& engine, const PlyRecord& record,
                                        bool checkBookKey) {
    const ScratchState scratch = computeScratchState(engine);
    const PlyRecord& s = scratch.record;
    std::ostringstream out;
    compare(out, "hashA", record.hashA, s.hashA);
    compare(out, "hashB", record.hashB, s.hashB);
    if (checkBookKey) {
        compare(out, "bookHashA", engine.pos.bookHashA, scratch.bookHashA);
        compare(out, "bookHashB", engine.pos.bookHashB, scratch.bookHashB);
    }
    for (int side : {White, Black}) {
        const char* name = side == White ? "white " : "black ";
        compare(out, (std::string(name) + "materialWeight").c_str(), record.weight(side),
                s.weight(side));
        compare(out, (std::string(name) + "pieceCount").c_str(), record.count(side), s.count(side));
        compare(out, (std::string(name) + "kingSquare").c_str(), record.king(side), s.king(side));
        for (int file = 1; file <= 8; ++file) {
            std::string what = std::string(name) + "pawnMask file " + std::to_string(file);
            compare(out, what.c_str(), record.mask(side * file), s.mask(side * file));
        }
    }
    // Only WhitePawn through BlackKing are compared, so PieceCount entries outside that range go
    // unchecked.
    for (int piece = WhitePawn; piece <= BlackKing; ++piece) {
        std::string what = "PieceCount[" + std::to_string(piece) + "]";
        compare(out, what.c_str(), engine.pos.PieceCount[piece], scratch.pieceCount[piece]);
    }
    return out.str();
}

}  // namespace tarnwick
