/*
 * Helpers shared by the tests: FEN placement parsing, square names, geometry tables computed from
 * row and column arithmetic, a started engine, file reading, and scope guards for a temporary
 * folder and the working directory. setBoard, sq and fillGeometry share one numbering, where row 0
 * is rank 8 and a step of 16 moves one row. The two guard classes undo their effect in their
 * destructors, which swallow errors instead of throwing.
 */
#include "support/test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "protocol/startup.h"

namespace tarnwick::test {

// Joins the build's output folder with the relative path; whether the file exists is not checked.
std::string outputFile(const std::string& relative) {
    return std::string(TARNWICK_OUTPUT_DIR) + "/" + relative;
}

namespace {

// Only the twelve FEN piece letters are accepted; any other character in a placement throws
// invalid_argument.
Piece pieceOfLetter(char c) {
    switch (c) {
        case 'P':
            return WhitePawn;
        case 'N':
            return WhiteKnight;
        case 'B':
            return WhiteBishop;
        case 'R':
            return WhiteRook;
        case 'Q':
            return WhiteQueen;
        case 'K':
            return WhiteKing;
        case 'p':
            return BlackPawn;
        case 'n':
            return BlackKnight;
        case 'b':
            return BlackBishop;
        case 'r':
            return BlackRook;
        case 'q':
            return BlackQueen;
        case 'k':
            return BlackKing;
        default:
            throw std::invalid_argument(std::string("bad piece letter ") + c);
    }
}

// Entry 0 is unused so directions run 1..8 as in the tables: ±16 steps a row, ±1 a column, ±15 and
// ±17 the diagonals.
constexpr int kDirections[9] = {0, 16, -16, -1, 1, -15, 15, -17, 17};

}  // namespace

void setBoard(BoardArray& board, std::string_view placement) {
    // Filling with OffBoard first leaves every margin cell off the board, because the loop below
    // writes playing squares only.
    board.fill(OffBoard);
    int row = 0;
    int col = 0;
    for (char c : placement) {
        if (c == '/') {
            ++row;
            col = 0;
        } else if (c >= '1' && c <= '8') {
            for (int k = 0; k < c - '0'; ++k) board[squareAt(row, col++)] = Empty;
        } else {
            board[squareAt(row, col++)] = pieceOfLetter(c);
        }
    }
    // A complete placement ends on the eighth row just past its last column; "8/8/8/8/8/8/8/8"
    // ends with row 7 and col 8.
    if (row != 7 || col != 8) throw std::invalid_argument("placement does not cover the board");
}

Square sq(std::string_view name) {
    // Row 0 is rank 8, so "e4" gives row 4, column 4; the name's length and letters are not
    // checked.
    return squareAt('8' - name[1], name[0] - 'a');
}

void fillGeometry(BoardTables& t) {
    // SquareList is 1-based in row order from a8, and ranks count from row 0, so a8 gets file 1,
    // rank 1 and h1 gets file 8, rank 8.
    for (int k = 1; k <= 64; ++k) {
        int row = (k - 1) / 8;
        int col = (k - 1) % 8;
        Square s = squareAt(row, col);
        t.SquareList[k] = s;
        t.FileOfSquare[s] = static_cast<std::int16_t>(col + 1);
        t.RankOfSquare[s] = static_cast<std::int16_t>(row + 1);
    }
    for (int d = 1; d <= 8; ++d) {
        t.Directions[d] = static_cast<std::int16_t>(kDirections[d]);
        t.OrderTable[d] = static_cast<std::int16_t>(kDirections[d]);
        t.EvasionTable[d] = static_cast<std::int16_t>(kDirections[d]);
    }
    for (int a = 0; a < 120; ++a) {
        for (int b = 0; b < 120; ++b) {
            std::int16_t line = 0;
            std::int16_t relation = 0;
            if (isPlayingSquare(a) && isPlayingSquare(b) && a != b) {
                // Keeps the first direction whose ray from a reaches b before leaving the board,
                // or 0 when they share no line; from a8 to h1 that is the +17 step, index 8.
                for (int d = 1; d <= 8 && line == 0; ++d) {
                    for (int s = a + kDirections[d]; isPlayingSquare(s); s += kDirections[d]) {
                        if (s == b) {
                            line = static_cast<std::int16_t>(d);
                            break;
                        }
                    }
                }
                // Pairs are graded by the larger of the row and column gaps, after knight jumps: a
                // jump gives 4, gap 1 gives 3, gap 2 gives 1, gap 3 gives 2, farther 0; e4 to g5
                // gives 4.
                int dr = std::abs(rowOf(a) - rowOf(b));
                int dc = std::abs(colOf(a) - colOf(b));
                int dist = dr > dc ? dr : dc;
                if ((dr == 1 && dc == 2) || (dr == 2 && dc == 1))
                    relation = 4;
                else if (dist == 1)
                    relation = 3;
                else if (dist == 2)
                    relation = 1;
                else if (dist == 3)
                    relation = 2;
            }
            // Both tables are indexed a*120+b; pairs with a margin cell, or with a equal to b,
            // stay 0.
            t.LineDirection[a * 120 + b] = line;
            t.SquareRelation[a * 120 + b] = relation;
        }
    }
}

std::unique_ptr<Engine> startedEngine() {
    auto engine = makeEngine();
    StartUpResult result = startUp(*engine);
    if (!result.ok) throw std::runtime_error("start-up failed: " + result.message);
    return engine;
}

std::vector<std::uint8_t> readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields no characters, so the result is an empty vector rather
    // than an error.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place in pattern's buffer, so pattern then names the created
    // folder.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
    path_ = pattern + "/";
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ignored);
}

void TemporaryFolder::write(const std::string& relative,
                            const std::vector<std::uint8_t>& bytes) const {
    std::filesystem::path file(path_ + relative);
    // Existing folders are left as they are; a failure to create one throws filesystem_error.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // The stream state catches both a failed open and a failed write.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::string& folder)
    : previous_(std::filesystem::current_path().string()) {
    std::filesystem::current_path(folder);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
    std::error_code ignored;
    // Errors are ignored so the destructor never throws, even when the old directory has gone.
    std::filesystem::current_path(previous_, ignored);
}

}  // namespace tarnwick::test
