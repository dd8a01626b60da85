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

// The value of a spin option `name` announced with the range lo..hi: clamped
// into the range with a note, or no value (and a note) when the value is no
// number.
struct SpinChoice {
    std::optional<int> value;
    std::string note;
};
SpinChoice chooseSpinValue(std::string_view name, std::string_view value, int lo, int hi);

// The value of a check option: "true" or "false", empty for anything else.
std::optional<bool> checkValue(std::string_view value);

// The megabytes that a "Hash" value asks for: clamped into the announced
// range with a note, or none (and a note) when the value is no number.
struct HashChoice {
    std::optional<int> megabytes;
    std::string note;
};
HashChoice chooseHashMegabytes(std::string_view value);

// Whether an option line names `name`; UCI option names ignore letter case.
bool sameOptionName(std::string_view given, std::string_view name);

}  // namespace tarnwick
