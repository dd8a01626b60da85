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
            go.ignored.push_back("go searchmoves is not supported; searching every move");
            return go;  // every word after it is a move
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
