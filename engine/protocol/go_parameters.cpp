/*
 * Turns the words of a "go" line into GoParameters. Flag words set booleans, "searchmoves" takes
 * the move-shaped words after it, and each numeric word reads the next word as a saturating
 * integer and clamps it to the bounds in a table of member pointers. Nothing makes parsing fail:
 * anything unusable becomes a note, pushed as each word is met, so the notes keep input order.
 */
#include "protocol/go_parameters.h"

#include <charconv>
#include <initializer_list>
#include <limits>

#include "protocol/command_text.h"

namespace tarnwick {

namespace {

// Saturated readings stand at these ends, so an overlong number still says which side it meant
// before its range clamps it.
constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Smallest = std::numeric_limits<std::int64_t>::min();

// Gives a value only when the whole word, after one optional leading plus, is digits with an
// optional minus: "12ms" or "2.5" stop early and give nothing.
std::optional<std::int64_t> numberOf(std::string_view word) {
    if (word.empty()) return std::nullopt;
    // from_chars takes no plus sign, which some interfaces write.
    std::string_view digits = word.front() == '+' ? word.substr(1) : word;
    std::int64_t value = 0;
    const char* end = digits.data() + digits.size();
    auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (stop == end && error == std::errc()) return value;
    // On overflow from_chars still consumes every digit. For example, "wtime
    // -99999999999999999999" reads as Smallest, and the table then clamps it to -LongestMillis.
    if (stop == end && error == std::errc::result_out_of_range) {
        return digits.front() == '-' ? Smallest : Largest;
    }
    return std::nullopt;
}

// Coordinate text: two squares a1..h8, then a promotion letter or nothing.
bool hasMoveShape(std::string_view word) {
    const auto file = [](char c) { return c >= 'a' && c <= 'h'; };
    const auto rank = [](char c) { return c >= '1' && c <= '8'; };
    if (word.size() != 4 && word.size() != 5) return false;
    if (!file(word[0]) || !rank(word[1]) || !file(word[2]) || !rank(word[3])) return false;
    return word.size() == 4 || std::string_view("nbrq").find(word[4]) != std::string_view::npos;
}

// The member pointer lets a single loop fill any of the numeric optionals; least and most are
// inclusive bounds.
struct NumericWord {
    std::string_view name;
    std::optional<std::int64_t> GoParameters::*field;
    std::int64_t least;
    std::int64_t most;
};

constexpr NumericWord NumericWords[] = {
    {"wtime", &GoParameters::wtime, -LongestMillis, LongestMillis},
    {"btime", &GoParameters::btime, -LongestMillis, LongestMillis},
    {"winc", &GoParameters::winc, 0, LongestMillis},
    {"binc", &GoParameters::binc, 0, LongestMillis},
    // Further than this no plan differs, and 0 says no control is due.
    {"movestogo", &GoParameters::movestogo, 0, 1000},
    {"movetime", &GoParameters::movetime, 0, LongestMillis},
    // The iterations of the search run from depth 2 to 32.
    {"depth", &GoParameters::depth, 2, 32},
    {"nodes", &GoParameters::nodes, 1, Largest},
    // A mate in n is searched at depth 2n, at most 32.
    {"mate", &GoParameters::mate, 1, 16},
};

const NumericWord* numericWord(std::string_view word) {
    for (const NumericWord& w : NumericWords) {
        if (w.name == word) return &w;
    }
    return nullptr;
}

// Built by appending: GCC 12 warns falsely about chained concatenation.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text.append(part);
    return text;
}

}  // namespace

GoParameters parseGoParameters(std::string_view line) {
    GoParameters go;
    const std::vector<std::string_view> words = commandWords(line);
    go.bare = words.size() <= 1;
    // words[0] is the command word itself.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (word == "infinite") {
            go.infinite = true;
        } else if (word == "ponder") {
            go.ponder = true;
        } else if (word == "searchmoves") {
            go.searchMovesGiven = true;
            // Words are taken while they look like moves. The first word that does not, such as
            // "depth", is read as a parameter on the next pass of the loop.
            while (i + 1 < words.size() && hasMoveShape(words[i + 1])) {
                go.searchMoves.emplace_back(words[++i]);
            }
        } else if (const NumericWord* w = numericWord(word)) {
            std::optional<std::int64_t> value =
                i + 1 < words.size() ? numberOf(words[i + 1]) : std::nullopt;
            // The next word is consumed only once it reads as a number. So "go depth infinite"
            // notes depth and still sees "infinite".
            if (!value) {
                go.notes.push_back(joined({"go ", word, " wants a number; ignored"}));
                continue;
            }
            ++i;
            // For example, "go depth 40" becomes depth 32 with the note "go depth 40 out of range;
            // using 32"; words[i] quotes the text as it was sent.
            if (*value < w->least || *value > w->most) {
                value = *value < w->least ? w->least : w->most;
                go.notes.push_back(joined(
                    {"go ", word, " ", words[i], " out of range; using ", std::to_string(*value)}));
            }
            // A repeated parameter overwrites the earlier one, so the last value given wins.
            go.*(w->field) = value;
        } else {
            go.notes.push_back(joined({"ignored go parameter \"", word, "\""}));
        }
    }
    return go;
}

}  // namespace tarnwick
