#include "protocol/position_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <optional>

#include "datafiles/data_files.h"
#include "eval/static_score.h"
#include "protocol/fen.h"
#include "state/castling_moves.h"
#include "state/castling_rights.h"
#include "state/legal_moves.h"
#include "state/make_move.h"

namespace tarnwick {

namespace {

constexpr std::string_view CommandWord = "position";
constexpr std::size_t MaxFenFields = 6;
// gameMoveCount is 16-bit: a longer game could not be counted.
constexpr int MostGameMoves = std::numeric_limits<std::int16_t>::max();

std::string infoString(const std::string& text) {
    return "info string " + text;
}

std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = text.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) return words;
        std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
}

// The command's own line: an interface may end lines with CR LF or a lone CR.
std::string_view firstLine(std::string_view line) {
    return line.substr(0, std::min(line.find_first_of("\r\n"), line.size()));
}

bool isGoWord(std::string_view word) {
    return word.size() == 2 && (word[0] | 0x20) == 'g' && (word[1] | 0x20) == 'o';
}

// ---- reading one move ----

bool isFile(char c) {
    return c >= 'a' && c <= 'h';
}
bool isRank(char c) {
    return c >= '1' && c <= '8';
}
bool isPromotionLetter(char c) {
    return std::string_view("NnBbRrQq").find(c) != std::string_view::npos;
}

bool wellFormed(std::string_view text) {
    if (text.size() != 4 && text.size() != 5) return false;
    if (!isFile(text[0]) || !isRank(text[1]) || !isFile(text[2]) || !isRank(text[3])) return false;
    return text.size() == 4 || isPromotionLetter(text[4]);
}

int squareOfText(const Engine& engine, char file, char rank) {
    return engine.tables.SquareList[file - 96 + 8 * ('8' - rank)];
}

// The piece added to the first code of a colour for a promotion letter, of
// either case: the destination rank, not the letter, tells the colour.
int promotionStep(char letter) {
    switch (letter | 0x20) {
        case 'n':
            return 1;
        case 'b':
            return 2;
        case 'r':
            return 3;
        default:
            return 4;
    }
}

// A king's two-square step from home, written as the interface writes castling.
std::optional<int> castlingKindOfText(int moving, std::string_view squares) {
    for (const CastlingMove& cm : CastlingMoves) {
        const int king = cm.side == White ? WhiteKing : BlackKing;
        if (moving == king && squares == cm.kingMoveText) return cm.kind;
    }
    return std::nullopt;
}

// The record that a move text stands for on the game board: the pieces on its
// two squares, a king's two-square step from home as castling, a pawn's
// diagonal step to an empty square as en passant, and the letter's piece for
// a promotion. Whether the move is legal is decided afterwards.
MoveRecord recordOfText(const Engine& engine, std::string_view text) {
    const BoardArray& board = engine.pos.Board;
    int from = squareOfText(engine, text[0], text[1]);
    int to = squareOfText(engine, text[2], text[3]);
    MoveRecord r{};
    r.from = static_cast<std::uint8_t>(from);
    r.to = static_cast<std::uint8_t>(to);
    r.moving = static_cast<std::uint8_t>(board[from]);
    r.placed = r.moving;
    r.captured = static_cast<std::uint8_t>(board[to]);
    if (auto kind = castlingKindOfText(r.moving, text.substr(0, 4))) r = castlingRecordOf(*kind);
    bool diagonal = r.moving == WhitePawn ? (to == from - 15 || to == from - 17)
                                          : (to == from + 15 || to == from + 17);
    if ((r.moving == WhitePawn || r.moving == BlackPawn) && diagonal && board[to] == Empty) {
        r.kind = KindEnPassant;
        r.captured = r.moving == WhitePawn ? BlackPawn : WhitePawn;
    }
    if (text.size() == 5) {
        int base = to < 16 ? WhitePawn : BlackPawn;
        r.placed = static_cast<std::uint8_t>(base + promotionStep(text[4]));
    }
    return r;
}

bool sameMove(const MoveRecord& a, const MoveRecord& b) {
    return a.from == b.from && a.to == b.to && a.placed == b.placed && a.kind == b.kind &&
           a.moving == b.moving && a.captured == b.captured;
}

bool isLegal(Engine& engine, const MoveRecord& record) {
    std::vector<MoveRecord> legal = legalMoves(engine);
    return std::any_of(legal.begin(), legal.end(),
                       [&](const MoveRecord& m) { return sameMove(m, record); });
}

std::string whyRefused(const Engine& engine, std::string_view text, int moveNumber) {
    std::string what = "move " + std::to_string(moveNumber) + " '" + std::string(text) + "'";
    std::string tail = "; it and the moves after it are ignored";
    if (!wellFormed(text)) {
        return infoString(
            what + " is not a move (two squares a1..h8, then n, b, r or q to promote)" + tail);
    }
    MoveRecord r = recordOfText(engine, text);
    bool pawn = r.moving == WhitePawn || r.moving == BlackPawn;
    bool lastRank = r.to < 16 || r.to > 0x6F;
    if (pawn && lastRank && text.size() == 4)
        return infoString(what + " needs a promotion letter" + tail);
    return infoString(what + " is not legal in this position" + tail);
}

// Plays one checked move on the game, with the score and the game record.
void playGameMove(Engine& engine, const MoveRecord& record) {
    PositionState& p = engine.pos;
    p.gameMoveCount = static_cast<std::int16_t>(p.gameMoveCount + 1);
    p.sideToMove = static_cast<std::int16_t>(record.moving < BlackPawn ? White : Black);
    std::memcpy(&p.Moves[LastGameMove], &record, offsetof(MoveRecord, score));
    const std::int16_t change = applyGameMove(engine, LastGameMove);
    const auto whiteChange = static_cast<std::int16_t>(change * p.sideToMove);
    p.PlyState[0].score = static_cast<std::int16_t>(p.PlyState[0].score + whiteChange);
    auto n = static_cast<std::size_t>(p.gameMoveCount);
    if (p.HashHistoryA.size() <= n) p.HashHistoryA.resize(n + 1);
    if (p.HashHistoryB.size() <= n) p.HashHistoryB.resize(n + 1);
    p.HashHistoryA[n] = p.PlyState[0].hashA;
    p.HashHistoryB[n] = p.PlyState[0].hashB;
}

// ---- the position before the moves ----

// "No previous move": the zero record, 9 bytes as the game record keeps them.
void clearLastMove(PositionState& p) {
    std::memcpy(&p.Moves[LastGameMove], &p.Moves[ZeroMove], offsetof(MoveRecord, spare));
}

void applyFen(Engine& engine, const FenPosition& fen) {
    PositionState& p = engine.pos;
    p.Board = fen.board;
    p.sideToMove = static_cast<std::int16_t>(fen.sideToMove);
    recomputeRootState(engine);
    // A side without rights keeps its king-moved flag clear: a cleared right
    // alone bars castling, in generation and in make alike.
    p.PlyState[0].moved(White) = 0;
    p.PlyState[0].moved(Black) = 0;
    for (std::size_t c = 0; c < std::size(CastlingMoves); ++c) {
        p.CastleRight[CastlingMoves[c].right] = fen.castling[c] ? 1 : 0;
    }
    clearLastMove(p);
    if (fen.enPassantSquare >= 0) {
        // The generators see an en passant chance as the opponent's double
        // step just played, so the square becomes that move.
        int s = fen.sideToMove;
        MoveRecord& last = p.Moves[LastGameMove];
        last.from = static_cast<std::uint8_t>(fen.enPassantSquare - 16 * s);
        last.to = static_cast<std::uint8_t>(fen.enPassantSquare + 16 * s);
        last.moving = static_cast<std::uint8_t>(s == White ? BlackPawn : WhitePawn);
        last.placed = last.moving;
    }
}

// Reads "startpos" or "fen <fields>" at the head of the words; tells where
// the moves may start and who moves first, or why the position is refused.
struct StartRead {
    std::size_t next = 0;
    int firstMover = White;
    std::string refusal;             // why, without the "info string" in front
    std::vector<std::string> notes;  // what an accepted FEN dropped
};

StartRead readStart(Engine& engine, const std::vector<std::string_view>& words) {
    if (words.empty()) {
        return {0, White, "position needs 'startpos' or 'fen'", {}};
    }
    if (words[0] == "startpos") return {1, White, {}, {}};
    if (words[0] != "fen") {
        return {0,
                White,
                "position needs 'startpos' or 'fen', not '" + std::string(words[0]) + "'",
                {}};
    }
    std::size_t end = 1;
    while (end < words.size() && end <= MaxFenFields && words[end] != "moves") ++end;
    FenReading fen = readFen(std::span(words).subspan(1, end - 1));
    if (!fen.position) {
        return {end, White, "position fen refused: " + fen.error, {}};
    }
    applyFen(engine, *fen.position);
    return {end, fen.position->sideToMove, {}, std::move(fen.notes)};
}

}  // namespace

MovesApplied applyGameMoves(Engine& engine, std::span<const std::string_view> texts,
                            int firstMover) {
    PositionState& p = engine.pos;
    MovesApplied out;
    int toMove = firstMover;
    for (std::string_view text : texts) {
        int number = out.count + 1;
        if (p.gameMoveCount >= MostGameMoves) {
            out.refusal = infoString("move " + std::to_string(number) + " '" + std::string(text) +
                                     "' is past the longest game the engine counts; "
                                     "it and the moves after it are ignored");
            return out;
        }
        // The legal moves are those of the side to move, not of the last mover.
        p.sideToMove = static_cast<std::int16_t>(toMove);
        if (!wellFormed(text) || !isLegal(engine, recordOfText(engine, text))) {
            out.refusal = whyRefused(engine, text, number);
            if (out.count > 0) p.sideToMove = static_cast<std::int16_t>(-toMove);
            return out;
        }
        playGameMove(engine, recordOfText(engine, text));
        toMove = -toMove;
        ++out.count;
    }
    return out;
}

std::size_t goCommandStart(std::string_view line) {
    const std::string_view own = firstLine(line);
    std::size_t at = 0;
    while (true) {
        at = own.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) return std::string_view::npos;
        const std::size_t end = std::min(own.find_first_of(" \t", at), own.size());
        if (isGoWord(own.substr(at, end - at))) return at;
        at = end;
    }
}

std::vector<std::string> setUpGamePosition(Engine& engine, std::string_view line) {
    PositionState& p = engine.pos;
    std::vector<std::string> messages;
    engine.protocol.positionUsedUp = false;
    engine.protocol.positionRefusal.clear();
    p.sideToMove = White;
    if (LoadStatus status = loadStartPosition(engine); !status.ok()) {
        engine.protocol.positionRefusal = status.error;
        messages.push_back(infoString(status.error));
        return messages;
    }
    recomputeRootState(engine);
    resetCastlingRights(engine);
    p.gameMoveCount = 0;
    clearLastMove(p);

    std::string_view own = firstLine(line).substr(0, goCommandStart(line));
    std::vector<std::string_view> words =
        splitWords(own.substr(std::min(CommandWord.size(), own.size())));
    StartRead start = readStart(engine, words);
    engine.protocol.positionRefusal = start.refusal;
    if (!start.refusal.empty()) {
        messages.push_back(infoString(start.refusal + "; no position until the next one"));
        return messages;
    }
    for (const std::string& note : start.notes)
        messages.push_back(infoString("position fen: " + note));
    // The move list starts after the word "moves" and nowhere else: words
    // between the position and it are no moves, whatever they look like.
    const auto listWord = std::find(words.begin() + static_cast<long>(start.next), words.end(),
                                    std::string_view("moves"));
    if (listWord != words.begin() + static_cast<long>(start.next)) {
        const std::string_view stray = words[start.next];
        messages.push_back(
            infoString("position: '" + std::string(stray) + "' stands where only 'moves' may" +
                       (listWord == words.end() ? "; the words after the position are ignored"
                                                : "; the words up to 'moves' are ignored")));
    }
    const std::size_t next = listWord == words.end()
                                 ? words.size()
                                 : static_cast<std::size_t>(listWord - words.begin()) + 1;
    MovesApplied moves = applyGameMoves(engine, std::span(words).subspan(next), start.firstMover);
    if (!moves.refusal.empty()) messages.push_back(moves.refusal);
    p.sideToMove =
        static_cast<std::int16_t>(p.gameMoveCount > 0 ? -p.sideToMove : start.firstMover);
    return messages;
}

}  // namespace tarnwick
