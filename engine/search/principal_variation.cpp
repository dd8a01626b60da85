#include "search/principal_variation.h"

#include <cstring>

#include "platform/primitives.h"
#include "search/hash_tables.h"
#include "state/move_text.h"

namespace tarnwick {

namespace {

// The walk's own castling texts, chosen by the check code that the search
// left in the move's kind byte (11..18, raised by one for a checking rook).
struct CastlingStep {
    const char* text;
    CastlingIndex delta;
};

CastlingStep castlingStep(int kind) {
    if (kind > 16) return {"e8c8", CastleBlackLong};
    if (kind >= 15) return {"e1c1", CastleWhiteLong};
    if (kind < 13) return {"e1g1", CastleWhiteShort};
    return {"e8g8", CastleBlackShort};
}

// An entry's move is only followed when its bytes describe a piece on the
// board, so that no key table is read outside its range.
bool plausibleMove(const HashEntry& entry) {
    const int from = entry.move[0];
    const int to = entry.move[1];
    const int placed = entry.move[2];
    const int moving = entry.move[4];
    const int captured = entry.move[5];
    return isPlayingSquare(from) && isPlayingSquare(to) && moving >= WhitePawn &&
           moving <= BlackKing && placed >= WhitePawn && placed <= BlackKing &&
           captured <= BlackKing;
}

// The four-key change of an ordinary move: the mover leaves its square, which
// becomes empty, and the placed piece replaces whatever stood on the target.
// En passant is treated the same way, so the walk's keys stop matching after it.
void foldMoveKeys(const PositionState& pos, const HashEntry& entry, std::int32_t& keyA,
                  std::int32_t& keyB) {
    const int from = entry.move[0];
    const int to = entry.move[1];
    const int terms[4] = {pieceSquareIndex(entry.move[4], from), pieceSquareIndex(Empty, from),
                          pieceSquareIndex(entry.move[5], to), pieceSquareIndex(entry.move[2], to)};
    for (int index : terms) {
        keyA ^= pos.SearchKeyA[index];
        keyB ^= pos.SearchKeyB[index];
    }
}

// The keys hold no en passant chance, so a table can hold an en passant
// capture from a transposition in which the double step was the last move.
// It is only followed right after that double step: the pawn it takes
// stands beside the capturer, on the square the double step reached.
bool enPassantAllowed(const HashEntry& entry, const std::uint8_t* previous) {
    const int from = entry.move[0];
    const int to = entry.move[1];
    const int takenSquare = (from & 0xF0) | (to & 0x0F);
    const int previousMoving = previous[4];
    const int previousFrom = previous[0];
    const int previousTo = previous[1];
    const bool doubleStep = (previousMoving == WhitePawn || previousMoving == BlackPawn) &&
                            (previousTo - previousFrom == 32 || previousFrom - previousTo == 32);
    return doubleStep && previousTo == takenSquare;
}

}  // namespace

std::string principalVariationText(Engine& engine, const MoveRecord& rootMove) {
    PositionState& pos = engine.pos;
    // From the position after the root move; its mover is the root's side.
    std::string text;
    int side = pos.sideToMove;
    int step = 1;
    std::int32_t keyA = pos.PlyState[1].hashA;
    std::int32_t keyB = pos.PlyState[1].hashB;
    // The move before the one looked up: its bytes as the records keep them.
    std::uint8_t previous[5] = {rootMove.from, rootMove.to, rootMove.placed, rootMove.kind,
                                rootMove.moving};
    for (;;) {
        // Table A only: it keeps the deeper results.
        const TableKey key = tableKey(engine.hash, keyA, keyB, side);
        const HashEntry entry = loadEntryA(engine.hash, static_cast<std::size_t>(key.slot));
        // No more moves than the stored depth vouches for, and only while
        // the entry holds the walked position.
        if (step >= entry.depth || !entryMatches(entry, key)) break;
        const int kind = entry.move[3];
        if (!isCastlingKind(kind) && !plausibleMove(entry)) break;
        if (isEnPassantKind(kind) && !enPassantAllowed(entry, previous)) break;
        if (!text.empty()) text += ' ';
        // Castling by its kind; any other move through the formatter.
        if (isCastlingKind(kind)) {
            const CastlingStep castling = castlingStep(kind);
            text += castling.text;
            keyA ^= pos.CastleKeyDelta[castling.delta][KeySearchA];
            keyB ^= pos.CastleKeyDelta[castling.delta][KeySearchB];
        } else {
            text += uciText(prim::FORMAT_MOVE_PARTS(&entry.move[0], &entry.move[1], &entry.move[4],
                                                    &entry.move[2]));
            foldMoveKeys(pos, entry, keyA, keyB);
        }
        // The other side's reply next.
        std::memcpy(previous, entry.move, sizeof previous);
        side = -side;
        step += 1;
    }
    return text;
}

}  // namespace tarnwick
