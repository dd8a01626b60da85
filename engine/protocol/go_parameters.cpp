#include "protocol/go_parameters.h"

#include <charconv>
#include <initializer_list>

#include "protocol/command_text.h"

namespace tarnwick {

namespace {

std::optional<std::int64_t> numberOf(std::string_view word) {
    std::int64_t value = 0;
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Coordinate text: two squares a1..h8, then a promotion letter or nothing.
bool hasMoveShape(std::string_view word) {
    const auto file = [](char c) { return c >= 'a' && c <= 'h'; };
    const auto rank = [](char c) { return c >= '1' && c <= '8'; };
    if (word.size() != 4 && word.size() != 5) return false;
    if (!file(word[0]) || !rank(word[1]) || !file(word[2]) || !rank(word[3])) return false;
    return word.size() == 4 || std::string_view("nbrq").find(word[4]) != std::string_view::npos;
}

struct NumericWord {
    std::string_view name;
    std::optional<std::int64_t> GoParameters::*field;
};

constexpr NumericWord NumericWords[] = {
    {"wtime", &GoParameters::wtime},         {"btime", &GoParameters::btime},
    {"winc", &GoParameters::winc},           {"binc", &GoParameters::binc},
    {"movestogo", &GoParameters::movestogo}, {"movetime", &GoParameters::movetime},
    {"depth", &GoParameters::depth},         {"nodes", &GoParameters::nodes},
    {"mate", &GoParameters::mate},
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
    // words[0] is the command word itself.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (word == "infinite") {
            go.infinite = true;
        } else if (word == "ponder") {
            go.ponder = true;
        } else if (word == "searchmoves") {
            go.searchMovesGiven = true;
            while (i + 1 < words.size() && hasMoveShape(words[i + 1])) {
                go.searchMoves.emplace_back(words[++i]);
            }
        } else if (const NumericWord* w = numericWord(word)) {
            std::optional<std::int64_t> value =
                i + 1 < words.size() ? numberOf(words[i + 1]) : std::nullopt;
            if (!value) {
                go.ignored.push_back(joined({"go ", word, " wants a number; ignored"}));
                continue;
            }
            go.*(w->field) = value;
            ++i;
        } else {
            go.ignored.push_back(joined({"ignored go parameter \"", word, "\""}));
        }
    }
    return go;
}

}  // namespace tarnwick
