#pragma once
// "go" and its forms.

#include <cstdint>
#include <optional>
#include <string_view>

#include "protocol/command.h"

namespace tarnwick {

struct Movetime {
    std::int32_t millis = 0;
    bool clamped = false;  // the number lay outside 0..2^31-1 and was brought into it
};

// The thinking time of a "go movetime" line: the integer at the head of the 15
// characters that follow "go movetime" and its blank (blanks around it are
// skipped; text after it is ignored). The count is 32-bit, so larger values
// are cut to 2^31-1 ms and negative ones raised to 0. Empty when no integer
// is there.
std::optional<Movetime> parseMovetime(std::string_view line);

// The depth of a "go depth <n>" line, when n is a number from 2 to 32.
std::optional<int> parseGoDepth(std::string_view line);

}  // namespace tarnwick
