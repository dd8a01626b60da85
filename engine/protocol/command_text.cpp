#include "protocol/command_text.h"

namespace tarnwick {

namespace {

constexpr std::string_view Blanks = " \t";

}  // namespace

std::string commandText(std::string_view line) {
    std::string text;
    text.reserve(line.size());
    std::size_t at = line.find_first_not_of(Blanks);
    while (at != std::string_view::npos) {
        const std::size_t end = line.find_first_of(Blanks, at);
        if (!text.empty()) text.push_back(' ');
        text.append(line.substr(at, end == std::string_view::npos ? end : end - at));
        at = end == std::string_view::npos ? end : line.find_first_not_of(Blanks, end);
    }
    return text;
}

}  // namespace tarnwick
