#!/usr/bin/env bash
# Reruns the games behind the UCI_Elo table of the README
# (docs/strength-calibration.md): each level against Stockfish at the same
# label where Stockfish offers one (1350 and up), the full strength against
# Stockfish at the top label, and each weaker level against the level above it.
#
#   tools/strength/calibrate.sh MATCH_RUNNER_DIR ENGINE_BIN_DIR [OUT_DIR]
#
# MATCH_RUNNER_DIR holds match.js (node, with chess.js installed);
# ENGINE_BIN_DIR is a built engine folder (build/release/bin). Settings through
# the environment: GAMES (40), TC (10+0.1), CONCURRENCY (2, as for the table:
# two games at a time on two cores; run nothing else meanwhile), STOCKFISH
# (/usr/games/stockfish), LABELS (1350 1500 1650), CHAIN ("1350:1100
# 1100:800"), FULL (1800). Each match leaves its summary (.json), games (.pgn)
# and printed result (.txt) in OUT_DIR (default /tmp/strength-calibration).
set -euo pipefail

runner=${1:?match runner folder}
bin=${2:?engine folder}
out=${3:-/tmp/strength-calibration}
games=${GAMES:-40}
tc=${TC:-10+0.1}
concurrency=${CONCURRENCY:-2}
stockfish=${STOCKFISH:-/usr/games/stockfish}
labels=${LABELS:-1350 1500 1650}
chain=${CHAIN:-1350:1100 1100:800}
full=${FULL:-1800}
openings=$(cd "$(dirname "$0")" && pwd)/openings20.epd
engine=$(cd "$bin" && pwd)/tarnwick
mkdir -p "$out"

match() {
    local name=$1
    shift
    echo "== $name: node match.js $*" | tee "$out/$name.txt"
    (cd "$runner" && node match.js --tc "$tc" --games "$games" --concurrency "$concurrency" \
        --openings "$openings" --pgn "$out/$name.pgn" --json "$out/$name.json" "$@") |
        tee -a "$out/$name.txt"
}

level() {
    echo "--engine$1 $engine --cwd$1 $bin --name$1 tarnwick-$2 --opt$1 UCI_LimitStrength=true --opt$1 UCI_Elo=$2"
}

stockfishAt() {
    echo "--engine2 $stockfish --name2 stockfish-$1 --opt2 Threads=1 --opt2 Hash=16 --opt2 UCI_LimitStrength=true --opt2 UCI_Elo=$1"
}

# shellcheck disable=SC2046  # the option lists are meant to split into words
for elo in $labels; do
    match "level-$elo-vs-stockfish-$elo" $(level 1 "$elo") $(stockfishAt "$elo")
done
# shellcheck disable=SC2046
match "full-vs-stockfish-$full" --engine1 "$engine" --cwd1 "$bin" --name1 tarnwick-full \
    $(stockfishAt "$full")
for pair in $chain; do
    upper=${pair%%:*}
    lower=${pair##*:}
    # shellcheck disable=SC2046
    match "level-$lower-vs-level-$upper" $(level 1 "$lower") $(level 2 "$upper")
done
