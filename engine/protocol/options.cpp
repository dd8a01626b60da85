/*
 * Reads "setoption" lines and turns option values into settings. parseOptionLine splits the words
 * into a name and a value, each rejoined with single blanks, and the choose functions read a spin
 * value as a whole number, clamping it into range. A choice carries a value, a note, or both: an
 * unreadable value gives only a note, a clamped one gives both. Names compare without regard to
 * case.
 */
#include "protocol/options.h"

#include <cctype>
#include <charconv>
#include <utility>
#include <vector>

#include "protocol/command_text.h"
#include "search/table_size.h"

namespace tarnwick {

namespace {

// Option names and values may hold blanks; they are kept single-blanked.
void appendWord(std::string& text, std::string_view word) {
    if (!text.empty()) text.push_back(' ');
    text.append(word);
}

}  // namespace

// The first "value" word separates name from value; any later "value" becomes part of the value.
// "setoption name value 5" leaves the name empty and gives nothing.
std::optional<OptionLine> parseOptionLine(std::string_view line) {
    const std::vector<std::string_view> words = commandWords(line);
    if (words.size() < 3 || words[1] != "name") return std::nullopt;
    OptionLine option;
    std::size_t i = 2;
    for (; i < words.size() && words[i] != "value"; ++i) appendWord(option.name, words[i]);
    for (++i; i < words.size(); ++i) appendWord(option.value, words[i]);
    if (option.name.empty()) return std::nullopt;
    return option;
}

SpinChoice chooseSpinValue(std::string_view name, std::string_view value, int lo, int hi) {
    long long asked = 0;
    const char* end = value.data() + value.size();
    // from_chars takes no plus sign, so "+4" counts as unreadable and is ignored with a note.
    auto [stop, error] = std::from_chars(value.data(), end, asked);
    // Built by appending: GCC 12 warns falsely about chained concatenation.
    std::string note = "option ";
    note.append(name);
    if (value.empty() || error == std::errc::invalid_argument || stop != end) {
        note.append(" wants a number from ").append(std::to_string(lo));
        note.append(" to ").append(std::to_string(hi)).append("; ignored");
        return {std::nullopt, note};
    }
    // Too many digits for 64 bits still says which end of the range is meant.
    if (error == std::errc::result_out_of_range) asked = value.front() == '-' ? lo - 1LL : hi + 1LL;
    if (asked < lo || asked > hi) {
        const int nearest = asked < lo ? lo : hi;
        return {nearest, note.append(" clamped to ").append(std::to_string(nearest))};
    }
    return {static_cast<int>(asked), ""};
}

// Names of different lengths never match. Casting to unsigned char keeps tolower defined for bytes
// above 127.
bool sameOptionName(std::string_view given, std::string_view name) {
    if (given.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(given[i])) !=
            std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

std::optional<bool> checkValue(std::string_view value) {
    if (value == "true") return true;
    if (value == "false") return false;
    return std::nullopt;
}

// Hash uses the spin rules between SmallestHashMegabytes and LargestHashMegabytes, so an
// unreadable size resizes nothing.
HashChoice chooseHashMegabytes(std::string_view value) {
    SpinChoice choice = chooseSpinValue("Hash", value, SmallestHashMegabytes, LargestHashMegabytes);
    return {choice.value, std::move(choice.note)};
}

}  // namespace tarnwick
