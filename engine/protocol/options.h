#pragma once
// "setoption name <name> [value <value>]".

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

struct OptionLine {
    std::string name;   // the words between "name" and "value", single-blanked
    std::string value;  // the words after "value"; empty when there is none
};

// Empty when the line has no "name" word with a name after it.
std::optional<OptionLine> parseOptionLine(std::string_view line);

// The table size factor that a "Hash" value asks for: clamped into the
// announced range with a note, or no factor (and a note) when the value is no
// number.
struct HashChoice {
    std::optional<int> factor;
    std::string note;
};
HashChoice chooseHashFactor(std::string_view value);

}  // namespace tarnwick
