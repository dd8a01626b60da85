#pragma once
// The "info" lines of the search, in the order interfaces read them:
// info depth <d> seldepth <s> [multipv <k>] score cp <s> nodes <n> nps <n>
//      hashfull <n> time <ms> pv <moves>
// with "score mate <m>" for a mate (negative when the side to move is
// mated). Nodes, time and speed cover the whole search so far. Once a search
// has run for a second it also names each root move as it starts:
// info depth <d> currmove <move> currmovenumber <k>

#include <cstdint>
#include <string>

#include "engine.h"

namespace tarnwick {

// Moves to the mate of a mate score: positive for a root score above
// RootMateBound (MateScore mates at once, a mate delivered at ply p scores
// MateScore - p), negative for one below -RootMateBound (the side to move is
// mated at ply MateScore + score).
int mateDistance(std::int16_t score);

// Root move `rootIndex` followed by its principal variation, read from the
// tables while PlyState[1] still describes the position after it: right
// after the move's search, by the thread that searched it.
std::string rootMoveLine(Engine& engine, long rootIndex);

// Root move `rootIndex` has just become the best of the iteration: its line
// (`handed`, or rootMoveLine when null) is kept for the "ponder" move of
// "bestmove", and, with `write`, reported.
void noteNewBest(Engine& engine, long rootIndex, std::int16_t score, bool write,
                 const std::string* handed = nullptr);

// The "currmove" line of root move `rootIndex`, which is about to be
// searched; nothing during the first second, so that short searches stay
// quiet.
void reportCurrentMove(Engine& engine, long rootIndex);

// MultiPV: keeps the line of root move `rootIndex` (`handed`, or
// rootMoveLine when null), which has just been searched to the full depth
// of the iteration, in place of the one an earlier depth left.
void recordRootLine(Engine& engine, long rootIndex, std::int16_t score,
                    const std::string* handed = nullptr);

// MultiPV: writes the kept lines of the best `multiPv` root moves, numbered
// from 1: the move to play first, then the others by score. Each line says
// the depth that searched its move last.
void reportRootLines(Engine& engine);

// Keeps root move `rootIndex` with `score` for the final line, its
// principal variation being the move alone: for a move that was not the last
// one searched, whose continuation the tables no longer describe.
void rememberBest(Engine& engine, long rootIndex, std::int16_t score);

// True when lines were kept since the last reportRootLines.
bool rootLinesPending(const Engine& engine);

// After a search and the strength level's choice: makes the last line the
// one of the move that "bestmove" will name (Moves[bestMoveIndex]). Its
// own line when one was kept; else the move alone with the score of the
// last completed iteration, or, before one, of root preparation.
void settleFinalReport(Engine& engine);

// The last line reported since the root was prepared, with the nodes and the
// time of the whole search; empty when there was none. Written before
// "bestmove" so that the interface shows the final counts.
std::string finalInfoLine(const Engine& engine);

}  // namespace tarnwick
