/*
 * Parses the search's info lines by splitting them at single blanks, then erasing the optional
 * word pairs so that the remaining fields sit at fixed indexes. Numbers go through readNumber and
 * moves through isUciMove; any mismatch yields an empty optional rather than a partial result.
 */
#include "support/info_line.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace tarnwick::test {

namespace {

// Every blank ends a word, so doubled, leading or trailing blanks give empty words, and empty text
// gives one empty word. "a  b" gives "a", "", "b". When no blank is left, find returns npos and
// min clamps it to the end.
std::vector<std::string_view> splitAtBlanks(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// A lone "0" passes, while "007" fails. from_chars also fails on values that overflow T.
template <typename T>
bool readNumber(std::string_view text, T& value) {
    // Digits only, without a leading zero: no sign, no "+", no "007".
    if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
    if (text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && rest == text.data() + text.size();
}

}  // namespace

bool isUciMove(std::string_view text) {
    const auto file = [](char c) { return c >= 'a' && c <= 'h'; };
    const auto rank = [](char c) { return c >= '1' && c <= '8'; };
    if (text.size() != 4 && text.size() != 5) return false;
    if (!file(text[0]) || !rank(text[1]) || !file(text[2]) || !rank(text[3])) return false;
    return text.size() == 4 || std::string_view("nbrq").find(text[4]) != std::string_view::npos;
}

std::optional<InfoLine> readInfoLine(std::string_view line) {
    // An empty word means a doubled, leading or trailing blank.
    std::vector<std::string_view> w = splitAtBlanks(line);
    for (std::string_view word : w) {
        if (word.empty()) return std::nullopt;
    }
    InfoLine info;
    if (w.size() < 5 || w[0] != "info" || w[1] != "depth" || w[3] != "seldepth" ||
        !readNumber(w[2], info.depth) || !readNumber(w[4], info.selDepth)) {
        return std::nullopt;
    }
    w.erase(w.begin() + 3, w.begin() + 5);  // what follows is at fixed places again
    if (w.size() > 4 && w[3] == "multipv") {
        // A multipv of 0 is refused because 0 marks a line without the field.
        if (!readNumber(w[4], info.multiPv) || info.multiPv == 0) return std::nullopt;
        w.erase(w.begin() + 3, w.begin() + 5);
    }
    // nps is left out at time 0, where it would divide by nothing; it
    // must be there at any other time.
    const bool withNps = w.size() > 8 && w[8] == "nps";
    if (withNps && !readNumber(w[9], info.nps)) return std::nullopt;
    if (withNps) w.erase(w.begin() + 8, w.begin() + 10);
    if (w.size() < 13) return std::nullopt;
    // After the removals the layout is: 3 score, 4 cp or mate, 5 value, 6 nodes, 7 count, 8
    // hashfull, 9 value, 10 time, 11 milliseconds, 12 pv, and moves from 13.
    const bool shape = w[3] == "score" && (w[4] == "cp" || w[4] == "mate") && w[6] == "nodes" &&
                       w[8] == "hashfull" && w[10] == "time" && w[12] == "pv";
    if (!shape || !readNumber(w[7], info.nodes) || !readNumber(w[9], info.hashfull) ||
        info.hashfull > 1000 || !readNumber(w[11], info.time) || (info.time == 0) == withNps) {
        return std::nullopt;
    }
    info.mate = w[4] == "mate";
    std::string_view score = w[5];
    // A lone "-" is not taken as a sign and then fails readNumber; "-0" is refused just below.
    const bool negative = score.size() > 1 && score[0] == '-';
    if (negative) score.remove_prefix(1);
    if (!readNumber(score, info.score) || (negative && info.score == 0)) return std::nullopt;
    // A mate is at least one move away.
    if (info.mate && info.score == 0) return std::nullopt;
    if (negative) info.score = -info.score;
    if (w.size() == 13) return std::nullopt;  // a pv holds at least the root move
    for (std::size_t i = 13; i < w.size(); ++i) {
        if (!isUciMove(w[i])) return std::nullopt;
        if (!info.pv.empty()) info.pv += ' ';
        info.pv += w[i];
    }
    return info;
}

std::optional<CurrentMoveLine> readCurrentMoveLine(std::string_view line) {
    const std::vector<std::string_view> w = splitAtBlanks(line);
    CurrentMoveLine current;
    // Exactly seven words, so an empty word from a stray blank fails a keyword, number or move
    // test.
    if (w.size() != 7 || w[0] != "info" || w[1] != "depth" || w[3] != "currmove" ||
        w[5] != "currmovenumber" || !readNumber(w[2], current.depth) || !isUciMove(w[4]) ||
        !readNumber(w[6], current.number) || current.number == 0) {
        return std::nullopt;
    }
    current.move = std::string(w[4]);
    return current;
}

}  // namespace tarnwick::test
