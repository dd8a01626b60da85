// The nodes that every root move of every iteration costs, in fixed-depth
// searches by one thread, each from fresh tables: the log from which
// bench/split_simulation.py works out what more threads could gain when the
// root moves are shared out among them.
//
// Usage: root_move_costs POSITIONS
// POSITIONS holds lines "<depth> <position command>" (as bench/
// time_to_depth.txt); the program runs in the folder of the engine's data
// files and writes, for each root move searched, a line
//   <position number> <depth> <root move index> <nodes>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine.h"
#include "protocol/bench_command.h"
#include "protocol/startup.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s POSITIONS\n", argv[0]);
        return EXIT_FAILURE;
    }
    std::ifstream positions(argv[1]);
    if (!positions) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return EXIT_FAILURE;
    }
    auto engine = tarnwick::makeEngine();
    const auto started = tarnwick::startUp(*engine);
    if (!started.ok) {
        std::fprintf(stderr, "start-up failed: %s\n", started.message.c_str());
        return EXIT_FAILURE;
    }
    std::vector<tarnwick::RootMoveCost> costs;
    engine->search.rootMoveCosts = &costs;
    std::string line;
    int number = 0;
    while (std::getline(positions, line)) {
        if (line.empty() || line.front() == '#') continue;
        const std::size_t space = line.find(' ');
        const int depth = std::atoi(line.substr(0, space).c_str());
        costs.clear();
        tarnwick::benchOne(*engine, line.substr(space + 1), depth);
        ++number;
        for (const tarnwick::RootMoveCost& c : costs) {
            std::cout << number << ' ' << c.depth << ' ' << c.index << ' ' << c.nodes << '\n';
        }
    }
    return EXIT_SUCCESS;
}
