#!/usr/bin/env bash
# Builds the engine optimised for a profile of its own searches: an
# instrumented build (preset profile) runs "bench" and a perft, which writes
# the profile to build/profile-data; the engine preset then builds with it.
# Without this step the engine preset builds as an ordinary optimised build.
# Node counts are the same either way: the profile changes how the code is
# laid out and inlined, never what it computes.
set -euo pipefail
cd "$(dirname "$0")/.."

readonly ProfileData=build/profile-data
cmake --preset profile
cmake --build --preset profile
rm -rf "$ProfileData"

engine=build/profile/bin/tarnwick
printf 'uci\nbench\nquit\n' | "$engine" > /dev/null
# A perft ends on any input, so "quit" waits for its count.
coproc perft { "$engine"; }
printf 'uci\nposition startpos\ngo perft 5\n' >&"${perft[1]}"
while IFS= read -r line <&"${perft[0]}"; do
    [[ "$line" == "Nodes searched"* ]] && break
done
printf 'quit\n' >&"${perft[1]}"
wait "$perft_PID"

cmake --preset engine
cmake --build --preset engine
