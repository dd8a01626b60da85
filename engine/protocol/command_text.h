#pragma once
// The text of a command as the handlers read it. Interfaces separate words by
// one blank, several, or tabs, and may start a line with blanks; the handlers
// see the words joined by single blanks, so that "go  perft 3" is "go perft 3"
// and the command word is always at the head.

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

std::string commandText(std::string_view line);

// The command word of a line: its first word, empty for a blank line.
std::string_view commandWord(std::string_view line);

// The words of a line, split at runs of blanks and tabs.
std::vector<std::string_view> commandWords(std::string_view line);

}  // namespace tarnwick
