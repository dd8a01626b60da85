#pragma once
// Reading the search's "info" lines as interfaces read them:
// info depth <d> seldepth <s> [multipv <k>] score cp <s> nodes <n> [nps <n>]
//      hashfull <n> time <ms> pv <moves>   (nps left out at time 0, only there)
// ("score mate <m>" for a mate, negative when the side to move is mated),
// single blanks, no trailing blank; and the root move announcements
// info depth <d> currmove <move> currmovenumber <k>.

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick::test {

struct InfoLine {
    int depth = 0;
    int selDepth = 0;
    int multiPv = 0;  // 0 when the line has no number
    bool mate = false;
    long score = 0;  // centipawns, or moves to the mate
    unsigned long long nodes = 0;
    unsigned long long nps = 0;
    unsigned long long hashfull = 0;  // per mille
    unsigned long long time = 0;
    std::string pv;  // the moves, separated by single blanks
};

// The fields of a line in exactly that form; empty for anything else.
std::optional<InfoLine> readInfoLine(std::string_view line);

struct CurrentMoveLine {
    int depth = 0;
    std::string move;
    int number = 0;
};
std::optional<CurrentMoveLine> readCurrentMoveLine(std::string_view line);

// A move in UCI coordinate text: e2e4, e7e8q.
bool isUciMove(std::string_view text);

}  // namespace tarnwick::test
