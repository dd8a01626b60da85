/*
 * Splits a line at runs of blanks and tabs and rejoins the words with single blanks. commandWord
 * finds the first word without building the list. The returned views point into the caller's line,
 * which must outlive them.
 */
#include "protocol/command_text.h"

namespace tarnwick {

namespace {

constexpr std::string_view Blanks = " \t";

}  // namespace

std::vector<std::string_view> commandWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = line.find_first_not_of(Blanks);
    while (at != std::string_view::npos) {
        const std::size_t end = line.find_first_of(Blanks, at);
        // When no blank follows, npos as the length takes the rest of the line, so "go" yields
        // "go".
        words.push_back(line.substr(at, end == std::string_view::npos ? end : end - at));
        at = end == std::string_view::npos ? end : line.find_first_not_of(Blanks, end);
    }
    return words;
}

std::string_view commandWord(std::string_view line) {
    const std::size_t at = line.find_first_not_of(Blanks);
    if (at == std::string_view::npos) return {};
    const std::size_t end = line.find_first_of(Blanks, at);
    return line.substr(at, end == std::string_view::npos ? end : end - at);
}

std::string commandText(std::string_view line) {
    std::string text;
    text.reserve(line.size());
    for (std::string_view word : commandWords(line)) {
        if (!text.empty()) text.push_back(' ');
        text.append(word);
    }
    return text;
}

}  // namespace tarnwick
