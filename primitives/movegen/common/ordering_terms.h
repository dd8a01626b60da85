#pragma once
// The hand-tuned terms of the ordering scores that the generators write into
// each record. Terms that every list shares are named constants; the terms in
// which the four lists differ sit in one table per list.

namespace tarnwick::movegen {

enum class Variant {
    Root,    // root preparation and the root search
    Node,    // every full-width node not in check
    Qs,      // the first quiescence level
    QsDeep,  // the deeper quiescence levels
};

namespace term {
// Pawns: pushes that gain ground, the double step, en passant.
constexpr int PawnAdvanced = 7;
constexpr int PawnPushDeep = 25;
constexpr int DoublePush = 2;
constexpr int EnPassant = 27;
// Promotions on top of their value from OrderTable.
constexpr int Promotion = 13;
// Knights and bishops are worth developing unless an enemy pawn can chase them.
constexpr int KnightQuiet = 5;
constexpr int KnightQuietPawnThreat = -12;
constexpr int KnightCapture = 4;
constexpr int KnightTakesAdvancedPawn = 43;
constexpr int BishopQuiet = 6;
constexpr int BishopQuietDeep = 8;
constexpr int BishopQuietPawnThreat = -11;
constexpr int BishopCapture = 4;
constexpr int BishopTakesAdvancedPawn = 25;
constexpr int BishopCaptureDeep = 3;
// Heavy pieces are moved reluctantly, least of all where minor pieces hit them.
constexpr int Rook = -5;
constexpr int RookDeep = 7;
constexpr int RookQuietThreat = -10;
constexpr int RookRecapture = 8;
constexpr int QueenQuiet = -5;
constexpr int QueenQuietDeep = 6;
constexpr int QueenQuietThreat = -10;
constexpr int QueenCapture = -3;
constexpr int QueenCaptureDeep = 2;
constexpr int QueenRecapture = 3;
// King steps come late; taking an advanced pawn with the king is welcome.
constexpr int KingStep = -8;
constexpr int KingTakesAdvancedPawn = 24;
// Castling, fixed, short before long.
constexpr int CastleShort = 13;
constexpr int CastleLong = 12;
// A capture whose victim has a piece (or the board edge) diagonally ahead of it.
constexpr int PawnCaptureNextToPiece = 10;
}  // namespace term

// The terms in which the lists differ. A zero bonus means the term is absent;
// a zero capture direction means no pawn capture earns the bonus.
struct VariantRules {
    bool listsQuietMoves;     // quiet moves and castling, not just captures and promotions
    bool endsAfterLastPiece;  // the quiescence lists end the call after the last piece
    bool blackTakesKing;      // Black's pawns, pieces and orthogonal king steps may take the king
    bool blackPromotionTakesKing;
    int hashMove;             // the key of BestMoveKey[ply]
    int grandparentHashMove;  // the key of BestMoveKey[ply - 2]
    bool addsQsKiller;
    int kingHashMove;
    int kingWestStepWhite;
    int kingWestStepBlack;
    int kingEastStep;
    int kingTakesNextToKing;          // the enemy king stands on the front cell of the victim
    int kingTakesNextToKingLastStep;  // the same on the last step of the order
    int pawnCaptureDeep;
    int pawnRecapture;
    int whitePawnCaptureNextToPiece;  // the one capture direction that earns the bonus
    int blackPawnCaptureNextToPiece;
    int knightCapturePawnThreat;
    int knightRecapture;
    int bishopCapturePawnThreat;
    int bishopCaptureNextToPiece;
    int bishopRecapture;
    int rookCaptureThreat;
    int queenCaptureThreat;
};

template <Variant V>
constexpr VariantRules rulesOf = {};

template <>
constexpr VariantRules rulesOf<Variant::Root> = {
    .listsQuietMoves = true,
    .endsAfterLastPiece = false,
    .blackTakesKing = false,
    .blackPromotionTakesKing = false,
    .hashMove = 80,
    .grandparentHashMove = 0,
    .addsQsKiller = false,
    .kingHashMove = 50,
    .kingWestStepWhite = -7,
    .kingWestStepBlack = -8,
    .kingEastStep = -8,
    .kingTakesNextToKing = 0,
    .kingTakesNextToKingLastStep = 0,
    .pawnCaptureDeep = 5,
    .pawnRecapture = 6,
    .whitePawnCaptureNextToPiece = 0,
    .blackPawnCaptureNextToPiece = 0,
    .knightCapturePawnThreat = -20,
    .knightRecapture = 8,
    .bishopCapturePawnThreat = -19,
    .bishopCaptureNextToPiece = 10,
    .bishopRecapture = 8,
    .rookCaptureThreat = -16,
    .queenCaptureThreat = -20,
};

template <>
constexpr VariantRules rulesOf<Variant::Node> = {
    .listsQuietMoves = true,
    .endsAfterLastPiece = false,
    .blackTakesKing = false,
    .blackPromotionTakesKing = false,
    .hashMove = 85,
    .grandparentHashMove = 70,
    .addsQsKiller = false,
    .kingHashMove = 0,
    .kingWestStepWhite = -7,
    .kingWestStepBlack = -7,
    .kingEastStep = -7,
    .kingTakesNextToKing = 0,
    .kingTakesNextToKingLastStep = 0,
    .pawnCaptureDeep = 5,
    .pawnRecapture = 6,
    .whitePawnCaptureNextToPiece = 0,
    .blackPawnCaptureNextToPiece = 0,
    .knightCapturePawnThreat = -20,
    .knightRecapture = 8,
    .bishopCapturePawnThreat = -19,
    .bishopCaptureNextToPiece = 0,
    .bishopRecapture = 8,
    .rookCaptureThreat = -16,
    .queenCaptureThreat = -20,
};

template <>
constexpr VariantRules rulesOf<Variant::Qs> = {
    .listsQuietMoves = false,
    .endsAfterLastPiece = true,
    .blackTakesKing = true,
    .blackPromotionTakesKing = false,
    .hashMove = 85,
    .grandparentHashMove = 70,
    .addsQsKiller = false,
    .kingHashMove = 50,
    .kingWestStepWhite = -7,
    .kingWestStepBlack = -7,
    .kingEastStep = -7,
    .kingTakesNextToKing = 10,
    .kingTakesNextToKingLastStep = 15,
    .pawnCaptureDeep = 15,
    .pawnRecapture = 6,
    .whitePawnCaptureNextToPiece = -15,
    .blackPawnCaptureNextToPiece = 0,
    .knightCapturePawnThreat = -20,
    .knightRecapture = 8,
    .bishopCapturePawnThreat = -19,
    .bishopCaptureNextToPiece = 0,
    .bishopRecapture = 8,
    .rookCaptureThreat = -16,
    .queenCaptureThreat = -20,
};

template <>
constexpr VariantRules rulesOf<Variant::QsDeep> = {
    .listsQuietMoves = false,
    .endsAfterLastPiece = true,
    .blackTakesKing = true,
    .blackPromotionTakesKing = true,
    .hashMove = 0,
    .grandparentHashMove = 0,
    .addsQsKiller = true,
    .kingHashMove = 0,
    .kingWestStepWhite = -7,
    .kingWestStepBlack = -7,
    .kingEastStep = -7,
    .kingTakesNextToKing = 0,
    .kingTakesNextToKingLastStep = 0,
    .pawnCaptureDeep = 15,
    .pawnRecapture = 7,
    .whitePawnCaptureNextToPiece = 0,
    .blackPawnCaptureNextToPiece = 17,
    .knightCapturePawnThreat = 0,
    .knightRecapture = 10,
    .bishopCapturePawnThreat = 0,
    .bishopCaptureNextToPiece = 0,
    .bishopRecapture = 10,
    .rookCaptureThreat = -10,
    .queenCaptureThreat = -18,
};

}  // namespace tarnwick::movegen
