/*
 * Turns repertoire text into book file bytes. buildBook cuts the text into lines, and movesOfLine
 * strips comments and splits each line into words. replay plays a line on the engine from the
 * start position and records, for each move, the position's book hash pair, side and game move
 * count along with the move. Tree merges these steps by hash pair and counts how often each move
 * is played. write then sorts each position's moves by count, keeps up to MostCandidates, and
 * emits fixed-size records after a header until MostBookPositions is reached, with BuildReport
 * counting what was kept and dropped along the way.
 */
#include "book_builder.h"

#include <algorithm>
#include <span>
#include <unordered_map>

#include "book/book.h"
#include "protocol/position_reader.h"
#include "tarnwick/book_format.h"

namespace tarnwick::bookbuilder {

namespace {

// One move of a line as the book stores it: from- and to-square, or a
// castling code and the king's destination.
struct Entry {
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    friend bool operator==(const Entry&, const Entry&) = default;
};

struct Candidate {
    Entry entry;
    int count = 0;
};

struct Position {
    std::int32_t bookHashA = 0;
    std::int32_t bookHashB = 0;
    int side = White;
    std::vector<Candidate> candidates;  // in order of first appearance
};

// A position of a line and the move played there, before the line is known
// to be legal to its end.
struct Step {
    std::int32_t bookHashA;
    std::int32_t bookHashB;
    int side;
    int gameMoveCount;
    Entry entry;
};

// Each castling has two kinds, its base and base+1, that share one code. Any other kind falls to
// the black long code, so this must be called only for castling kinds, as entryOf checks.
std::uint8_t castlingCode(int kind) {
    switch (kind) {
        case KindCastleWhiteShort:
        case KindCastleWhiteShort + 1:
            return book::CastleWhiteShortCode;
        case KindCastleWhiteLong:
        case KindCastleWhiteLong + 1:
            return book::CastleWhiteLongCode;
        case KindCastleBlackShort:
        case KindCastleBlackShort + 1:
            return book::CastleBlackShortCode;
        default:
            return book::CastleBlackLongCode;
    }
}

Entry entryOf(const MoveRecord& played) {
    // For a castling the second byte is the king's destination, which the record keeps in
    // captured.
    if (isCastlingKind(played.kind)) return {castlingCode(played.kind), played.captured};
    return {played.from, played.to};
}

std::vector<std::string_view> movesOfLine(std::string_view line) {
    // find gives npos when there is no '#', and min turns that into the whole line. Splitting on
    // '\r' as well handles CRLF line ends.
    line = line.substr(0, std::min(line.find('#'), line.size()));
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(" \t\r", at)) != std::string_view::npos) {
        std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// Replays one line from the start position. Empty with `refusal` set when a
// move is not legal where it stands.
std::vector<Step> replay(Engine& engine, const std::vector<std::string_view>& moves,
                         std::string& refusal) {
    PositionState& p = engine.pos;
    // Every line starts from the start position, so nothing from an earlier line carries over.
    setUpGamePosition(engine, "position startpos");
    std::vector<Step> steps;
    int side = White;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // Hashes and move count are taken before the move is applied, so the key is that of the
        // position where the move is played.
        Step step{p.bookHashA, p.bookHashB, side, p.gameMoveCount, {}};
        // Moves go in one at a time so a refusal can name the exact move number.
        MovesApplied applied = applyGameMoves(engine, std::span(&moves[i], 1), side);
        if (applied.count != 1) {
            refusal = "move " + std::to_string(i + 1) + " '" + std::string(moves[i]) +
                      "' is not a legal move there";
            // The steps of the legal prefix are discarded, so a refused line adds nothing to the
            // book.
            return {};
        }
        step.entry = entryOf(p.Moves[LastGameMove]);
        steps.push_back(step);
        // The side flips by negation, so the code relies on White and Black being negatives of
        // each other.
        side = -side;
    }
    return steps;
}

// a fills the high 32 bits and b the low ones. Going through uint32 stops sign extension: a=-1,
// b=0 gives 0xFFFFFFFF00000000.
std::uint64_t keyOf(std::int32_t a, std::int32_t b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
           static_cast<std::uint32_t>(b);
}

class Tree {
  public:
    void add(const Step& step, BuildReport& report) {
        // The new index is inserted only for an unseen key; the push then makes positions_[index]
        // that position.
        auto [it, fresh] =
            index_.try_emplace(keyOf(step.bookHashA, step.bookHashB), positions_.size());
        if (fresh) positions_.push_back({step.bookHashA, step.bookHashB, step.side, {}});
        Position& pos = positions_[it->second];
        // A position keeps the side of its first arrival, and steps with the other side are only
        // counted.
        if (pos.side != step.side) {
            ++report.movesOfOtherSide;
            return;
        }
        auto same = [&](const Candidate& c) { return c.entry == step.entry; };
        auto found = std::find_if(pos.candidates.begin(), pos.candidates.end(), same);
        if (found == pos.candidates.end()) {
            pos.candidates.push_back({step.entry, 1});
        } else {
            ++found->count;
        }
    }

    std::vector<Position>& positions() { return positions_; }

  private:
    std::vector<Position> positions_;  // in order of first appearance
    std::unordered_map<std::uint64_t, std::size_t> index_;
};

void putI32(std::vector<std::uint8_t>& out, std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
}

// A header that no reader looks at, padded to its 16 bytes.
void putHeader(std::vector<std::uint8_t>& out) {
    constexpr std::string_view Title = "Tarnwick book";
    out.assign(book::HeaderBytes, 0);
    std::copy(Title.begin(), Title.end(), out.begin());
}

// Layout: hash B and then A as little-endian 32-bit values, two bytes per candidate, EndOfMoves,
// then zero padding to RecordBytes.
void putRecord(std::vector<std::uint8_t>& out, const Position& pos, int count) {
    const std::size_t start = out.size();
    putI32(out, pos.bookHashB);
    putI32(out, pos.bookHashA);
    for (int i = 0; i < count; ++i) {
        const Entry& e = pos.candidates[static_cast<std::size_t>(i)].entry;
        out.push_back(e.first);
        out.push_back(e.second);
    }
    out.push_back(book::EndOfMoves);
    out.resize(start + book::RecordBytes, 0);
}

std::vector<std::uint8_t> write(std::vector<Position>& positions, BuildReport& report) {
    std::vector<std::uint8_t> out;
    putHeader(out);
    for (Position& pos : positions) {
        // Once MostBookPositions records are written, later positions are only counted, so
        // positions reached first take precedence.
        if (report.positions == book::MostBookPositions) {
            ++report.positionsBeyondLimit;
            continue;
        }
        // stable_sort keeps the order of first appearance among equal counts: counts 2, 3, 2
        // become 3, 2, 2 with the two 2s in their old order.
        std::stable_sort(pos.candidates.begin(), pos.candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.count > b.count; });
        const int total = static_cast<int>(pos.candidates.size());
        const int kept = std::min(total, MostCandidates);
        if (total > kept) {
            ++report.crowdedPositions;
            report.candidatesBeyondLimit += total - kept;
        }
        putRecord(out, pos, kept);
        ++report.positions;
        report.candidates += kept;
    }
    return out;
}

}  // namespace

BuiltBook buildBook(Engine& engine, std::string_view repertoire) {
    BuiltBook built;
    BuildReport& report = built.report;
    Tree tree;
    int lineNumber = 0;
    std::size_t at = 0;
    // The <= also reads a last line that has no newline. Text ending in '\n' yields a final empty
    // line, which has no moves and is skipped. lineNumber counts blank lines too, so refusals name
    // text lines.
    while (at <= repertoire.size()) {
        std::size_t end = std::min(repertoire.find('\n', at), repertoire.size());
        std::string_view line = repertoire.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        std::vector<std::string_view> moves = movesOfLine(line);
        if (moves.empty()) continue;
        std::string refusal;
        std::vector<Step> steps = replay(engine, moves, refusal);
        if (!refusal.empty()) {
            report.refusedLines.push_back("line " + std::to_string(lineNumber) + ": " + refusal);
            continue;
        }
        ++report.lines;
        for (const Step& step : steps) {
            // Steps past LastBookGameMove are counted and left out of the tree.
            if (step.gameMoveCount > LastBookGameMove) {
                ++report.movesPastBookAge;
                continue;
            }
            tree.add(step, report);
        }
    }
    built.bytes = write(tree.positions(), report);
    return built;
}

std::string describe(const BuildReport& r) {
    auto n = [](int v) { return std::to_string(v); };
    std::string text = n(r.lines) + " lines, " + n(r.positions) + " positions, " + n(r.candidates) +
                       " candidates written";
    text += "; dropped: " + n(static_cast<int>(r.refusedLines.size())) + " refused lines, " +
            n(r.candidatesBeyondLimit) + " candidates past the fifth (positions with more than " +
            "five: " + n(r.crowdedPositions) + "), " + n(r.positionsBeyondLimit) +
            " positions past the last one probed, " + n(r.movesPastBookAge) +
            " moves after game move " + n(LastBookGameMove) + ", " + n(r.movesOfOtherSide) +
            " moves from a board first reached with the other side to move";
    return text;
}

}  // namespace tarnwick::bookbuilder
