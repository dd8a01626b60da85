/*
 * Turns an engine's transcript into lines, counts and numeric fields, reads "bestmove" lines, and
 * checks moves for legality by replaying them in a separate engine. lineWith and startUci drive a
 * running EngineProcess through readUntil, whose returned text is searched with offsets taken from
 * the start of the transcript. answeredMoves feeds playedMove, and legalLine starts a fresh engine
 * on each call.
 */
#include "protocol/protocol_helpers.h"

#include <charconv>
#include <sstream>

#include "protocol/position_reader.h"
#include "support/test_support.h"

namespace tarnwick::test {

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<std::string> linesOf(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream text(output);
    for (std::string line; std::getline(text, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

int countOf(const std::string& text, const std::string& word) {
    int count = 0;
    // Searching again from at + 1 rather than past the whole word counts overlapping matches: "aa"
    // occurs twice in "aaa".
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        ++count;
    }
    return count;
}

std::string lineWith(EngineProcess& engine, const std::string& marker, std::size_t from) {
    std::string output = engine.readUntil(marker, from);
    const std::size_t at = output.find(marker, from);
    if (at == std::string::npos) return "";
    // The second read waits for a newline after the marker, so a line that is still being written
    // is not cut short.
    output = engine.readUntil("\n", at);
    const std::size_t end = output.find('\n', at);
    return output.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

void startUci(EngineProcess& engine) {
    engine.send("uci\n");
    engine.readUntil("uciok");
}

std::optional<long long> numberAfter(std::string_view line, std::string_view word) {
    const std::string marker = " " + std::string(word) + " ";
    // The padding lets a word at the very start of the line match; `at` then indexes the padded
    // text, one ahead of the original line.
    const std::size_t at = (" " + std::string(line)).find(marker);
    if (at == std::string::npos) return std::nullopt;
    // The "- 1" undoes the padding: for "nodes 42", " nodes " is found at 0, and first = data + 0
    // + 7 - 1 = data + 6, the "4".
    const char* first = line.data() + at + marker.size() - 1;
    long long value = 0;
    auto [end, error] = std::from_chars(first, line.data() + line.size(), value);
    // A missing number, a value that does not fit a long long, or any other parse failure gives
    // nullopt.
    if (error != std::errc() || end == first) return std::nullopt;
    return value;
}

std::string answeredMoves(const std::string& bestmoveLine) {
    std::vector<std::string> words;
    std::istringstream text(bestmoveLine);
    for (std::string word; text >> word;) words.push_back(word);
    if (words.size() == 2 && words[0] == "bestmove") return words[1];
    // Any other shape, such as "bestmove e2e4 ponder" with three words, falls through to empty.
    if (words.size() == 4 && words[0] == "bestmove" && words[2] == "ponder")
        return words[1] + " " + words[3];
    return "";
}

std::string playedMove(const std::string& bestmoveLine) {
    const std::string moves = answeredMoves(bestmoveLine);
    // For a single move, find returns npos, so the whole text is kept; an empty answer stays
    // empty.
    return moves.substr(0, moves.find(' '));
}

bool legalLine(const std::string& start, const std::string& moves) {
    auto engine = startedEngine();
    // Legality is taken from an empty result of setUpGamePosition on a freshly started engine.
    return setUpGamePosition(*engine, start + " moves " + moves).empty();
}

}  // namespace tarnwick::test
