#!/usr/bin/env python3
"""Self-play soak: two engines play each other over the UCI protocol, and
every answer is checked.

Every "bestmove" is handed to the other engine, whose position command
refuses an illegal move; its "go perft 1" then says how many legal replies
there are, which ends the game on mate or stalemate. Every pv of an info line
is checked the same way. Repetition, the 50-move rule, bare kings and a ply
limit are adjudicated here. Crashes, hangs (no answer within the time asked
for plus a margin), time losses (a clock at or below zero after an answer),
time overruns, illegal moves, illegal pvs, malformed
lines and wrong answers to hostile traffic are counted; the run ends with a
summary line and a non-zero exit status when anything went wrong.

An answer later than the time asked for plus --margin-ms is an overrun when
the engine also used more processor time than that meanwhile; when it used
less, a loaded machine starved it, and the answer is counted as late, which
is no fault of the engine (Linux tells the processor time; elsewhere every
late answer is an overrun).

Standard library only. Example:

    tools/soak/soak.py --engine build/release/bin/tarnwick --games 20 --movetime 20
"""

import argparse
import os
import queue
import random
import re
import shlex
import subprocess
import sys
import threading
import time

START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
MOVE_RE = re.compile(r"^[a-h][1-8][a-h][1-8][nbrq]?$")
NO_MOVE = ("0000", "(none)")
# Lines an engine may write: blank, identification, options, the two
# acknowledgements, info and bestmove lines, and a perft count.
WELL_FORMED = re.compile(
    r"^(|id (name|author) .+|option name .+|uciok|readyok|info .*|bestmove \S+( ponder \S+)?"
    r"|[a-h][1-8][a-h][1-8][nbrq]?: \d+|Nodes searched: \d+)$")
INFO_NUMBERS = ("depth", "seldepth", "nodes", "nps", "time", "hashfull", "multipv", "currmovenumber",
                "tbhits")



def distinct_pvs(lines):
    """Every distinct pv of the info lines among `lines`, in the order they
    came: each is checked, not only the last one before the move."""
    pvs = []
    for line in lines:
        words = line.split()
        if words[:1] == ["info"] and "pv" in words and words[1] != "string":
            pv = words[words.index("pv") + 1:]
            if pv and pv not in pvs:
                pvs.append(pv)
    return pvs

def reported_time(lines):
    """The engine's own "time" of its last info line among `lines` (what it
    says the search took), or None when it reported none (a book move)."""
    for line in reversed(lines):
        words = line.split()
        if words[:1] == ["info"] and "time" in words[:-1] and words[1] != "string":
            return int(words[words.index("time") + 1])
    return None


def median(values):
    ordered = sorted(values)
    n = len(ordered)
    return (ordered[n // 2] + ordered[(n - 1) // 2]) / 2.0


def timing_summary(answers):
    """Wall time per answer (from the write of "go" to the read of
    "bestmove") against the time the engine reported: the difference is the
    engine's fixed cost per answer plus the pipes' and the scheduler's."""
    if not answers:
        return "answers: none"
    walls = [wall for wall, _ in answers]
    timed = [(wall, reported) for wall, reported in answers if reported is not None]
    text = (f"answers: {len(answers)}; wall ms median {median(walls):.1f} "
            f"max {max(walls):.1f}")
    if timed:
        reported = [r for _, r in timed]
        over = [wall - r for wall, r in timed]
        text += (f"; with a reported time {len(timed)}: reported ms median "
                 f"{median(reported):.1f} max {max(reported)}; wall - reported ms median "
                 f"{median(over):.1f} max {max(over):.1f}")
    return text


class Fault(Exception):
    """A fault that ends the game; `kind` names its counter."""

    def __init__(self, kind, text):
        super().__init__(text)
        self.kind = kind


# --- The board, only as far as adjudication needs it -----------------------

class Board:
    """Plays coordinate moves and answers what the adjudicator asks: whose
    king is in check, the repetition key, the 50-move count, the material.
    It never decides whether a move is legal: the engines do."""

    def __init__(self, fen=START_FEN):
        fields = fen.split()
        if len(fields) < 4:
            raise ValueError("FEN needs at least four fields: " + fen)
        self.squares = {}
        ranks = fields[0].split("/")
        if len(ranks) != 8:
            raise ValueError("FEN needs eight ranks: " + fen)
        for r, row in enumerate(ranks):
            f = 0
            for c in row:
                if c.isdigit():
                    f += int(c)
                else:
                    self.squares[(f, 7 - r)] = c
                    f += 1
        self.white = fields[1] == "w"
        self.castling = set(fields[2]) - {"-"}
        self.ep = None if fields[3] == "-" else square(fields[3])
        self.halfmoves = int(fields[4]) if len(fields) > 4 else 0
        self.history = {}
        self.remember()

    def key(self):
        placement = tuple(sorted(self.squares.items()))
        return (placement, self.white, frozenset(self.castling), self.ep)

    def remember(self):
        k = self.key()
        self.history[k] = self.history.get(k, 0) + 1
        return self.history[k]

    def play(self, move):
        """Plays a move that an engine accepted; returns how often the new
        position has occurred."""
        frm, to = square(move[0:2]), square(move[2:4])
        piece = self.squares.pop(frm, None)
        if piece is None:
            raise Fault("illegal", "no piece on " + move[0:2])
        captured = self.squares.get(to)
        pawn = piece in "Pp"
        if pawn and to == self.ep and captured is None:
            self.squares.pop((to[0], frm[1]), None)
            captured = "ep"
        if piece in "Kk" and abs(to[0] - frm[0]) == 2:
            rook_from = (7 if to[0] == 6 else 0, frm[1])
            rook_to = (5 if to[0] == 6 else 3, frm[1])
            self.squares[rook_to] = self.squares.pop(rook_from, "R" if self.white else "r")
        if len(move) == 5:
            piece = move[4].upper() if self.white else move[4]
        self.squares[to] = piece
        self.ep = (frm[0], (frm[1] + to[1]) // 2) if pawn and abs(to[1] - frm[1]) == 2 else None
        for corner, right in (((7, 0), "K"), ((0, 0), "Q"), ((7, 7), "k"), ((0, 7), "q")):
            if corner in (frm, to):
                self.castling.discard(right)
        if piece in "Kk":
            self.castling -= {"K", "Q"} if piece == "K" else {"k", "q"}
        self.halfmoves = 0 if pawn or captured else self.halfmoves + 1
        self.white = not self.white
        return self.remember()

    def attacked(self, target, by_white):
        """Whether a piece of the side `by_white` attacks `target`."""
        tf, tr = target

        def at(f, r):
            return self.squares.get((f, r)) if 0 <= f < 8 and 0 <= r < 8 else None

        own = (lambda p: p.isupper()) if by_white else (lambda p: p.islower())

        def is_(p, kind):
            return p is not None and own(p) and p.upper() == kind

        pawn_rank = tr - 1 if by_white else tr + 1
        if any(is_(at(tf + df, pawn_rank), "P") for df in (-1, 1)):
            return True
        for df, dr in ((1, 2), (2, 1), (-1, 2), (-2, 1), (1, -2), (2, -1), (-1, -2), (-2, -1)):
            if is_(at(tf + df, tr + dr), "N"):
                return True
        for df in (-1, 0, 1):
            for dr in (-1, 0, 1):
                if (df or dr) and is_(at(tf + df, tr + dr), "K"):
                    return True
        for steps, kinds in ((((1, 0), (-1, 0), (0, 1), (0, -1)), "RQ"),
                             (((1, 1), (1, -1), (-1, 1), (-1, -1)), "BQ")):
            for df, dr in steps:
                f, r = tf + df, tr + dr
                while 0 <= f < 8 and 0 <= r < 8:
                    p = self.squares.get((f, r))
                    if p is not None:
                        if own(p) and p.upper() in kinds:
                            return True
                        break
                    f, r = f + df, r + dr
        return False

    def in_check(self):
        king = "K" if self.white else "k"
        for sq, p in self.squares.items():
            if p == king:
                return self.attacked(sq, not self.white)
        return False

    def bare(self):
        """True when neither side has material to mate with."""
        rest = sorted(p.upper() for p in self.squares.values() if p.upper() != "K")
        return rest in ([], ["N"], ["B"])

    def empty_squares(self):
        return [(f, r) for f in range(8) for r in range(8) if (f, r) not in self.squares]


def square(text):
    return (ord(text[0]) - ord("a"), int(text[1]) - 1)


def square_text(sq):
    return "abcdefgh"[sq[0]] + str(sq[1] + 1)


# --- One engine process ------------------------------------------------------

class Engine:
    """An engine process whose output lines arrive in a queue, so that every
    wait has a time-out."""

    def __init__(self, command, cwd, name, log):
        self.name = name
        self.log = log
        words = shlex.split(command)
        # A relative program path means the caller's folder, not the engine's.
        if os.sep in words[0]:
            words[0] = os.path.abspath(words[0])
        self.proc = subprocess.Popen(words, cwd=cwd, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, bufsize=0)
        self.lines = queue.Queue()
        # When the line that read() returned last had arrived: the clock of
        # an answer stops there, not when this side gets round to reading it
        # (after a pause for hostile traffic, say).
        self.last_arrival = None
        self.stderr = []
        threading.Thread(target=self._read, daemon=True).start()
        threading.Thread(target=self._read_errors, daemon=True).start()

    def _read(self):
        for raw in self.proc.stdout:
            self.lines.put((time.monotonic(), raw.decode("latin-1").rstrip("\r\n")))
        self.lines.put((time.monotonic(), None))

    def _read_errors(self):
        for raw in self.proc.stderr:
            self.stderr.append(raw.decode("latin-1").rstrip("\n"))

    def cpu_ms(self):
        """Processor time the engine has used so far, in milliseconds (None
        where /proc does not tell)."""
        try:
            with open(f"/proc/{self.proc.pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            return (int(fields[11]) + int(fields[12])) * 1000.0 / os.sysconf("SC_CLK_TCK")
        except (OSError, ValueError, IndexError):
            return None

    def send(self, text):
        self.log(f"{self.name} < {text}")
        try:
            self.proc.stdin.write((text + "\n").encode())
        except (BrokenPipeError, OSError):
            raise Fault("crashes", f"{self.name} no longer reads its input")

    def read(self, deadline, counters):
        """The next line before the monotonic `deadline`; a malformed line
        is counted and skipped."""
        while True:
            left = deadline - time.monotonic()
            try:
                self.last_arrival, line = self.lines.get(timeout=max(left, 0.0))
            except queue.Empty:
                raise Fault("hangs", f"{self.name} gave no answer in time")
            if line is None:
                self.proc.wait(timeout=10)
                tail = " | ".join(self.stderr[-5:])
                raise Fault("crashes",
                            f"{self.name} ended (status {self.proc.returncode}) {tail}")
            self.log(f"{self.name} > {line}")
            if not well_formed(line):
                counters["malformed"] += 1
                self.log(f"MALFORMED {self.name}: {line!r}")
                continue
            return line

    def wait_for(self, predicate, seconds, counters, seen=None):
        deadline = time.monotonic() + seconds
        while True:
            line = self.read(deadline, counters)
            if seen is not None:
                seen.append(line)
            if predicate(line):
                return line

    def quit(self, counters, grace=10.0):
        """Ends the process; one that does not leave on "quit" is a hang,
        one that leaves with a failure status a crash."""
        if self.proc.poll() is None:
            try:
                self.proc.stdin.write(b"quit\n")
                self.proc.stdin.close()
            except (BrokenPipeError, OSError):
                pass
            try:
                self.proc.wait(timeout=grace)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
                counters["hangs"] += 1
                return
        if self.proc.returncode not in (0, None):
            counters["crashes"] += 1

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def well_formed(line):
    if not WELL_FORMED.match(line):
        return False
    if line.startswith("info ") and not line.startswith("info string"):
        words = line.split()
        for i, w in enumerate(words[:-1]):
            if w in INFO_NUMBERS and not re.fullmatch(r"-?\d+", words[i + 1]):
                return False
        if "score" in words:
            kind_and_value = words[words.index("score") + 1:][:2]
            if len(kind_and_value) < 2 or kind_and_value[0] not in ("cp", "mate") or \
                    not re.fullmatch(r"-?\d+", kind_and_value[1]):
                return False
        if "pv" in words and not all(MOVE_RE.match(m) for m in words[words.index("pv") + 1:]):
            return False
    if line.startswith("bestmove "):
        move = line.split()[1]
        return bool(MOVE_RE.match(move)) or move in NO_MOVE
    return True


# --- The clock ----------------------------------------------------------------

def clock_go(clock, inc_ms):
    """The "go" of a clock game: every number in whole milliseconds, as the
    protocol has them."""
    w, b = (max(int(t), 1) for t in clock)
    inc = int(inc_ms)
    return f"go wtime {w} btime {b} winc {inc} binc {inc}"


def charge_clock(left_ms, elapsed_ms, inc_ms):
    """The clock after an answer that took `elapsed_ms`, and whether it fell:
    a clock at or below zero loses on time, before the increment is added."""
    after = left_ms - elapsed_ms
    if after <= 0:
        return after, True
    return after + inc_ms, False


# --- One game --------------------------------------------------------------

class Game:
    def __init__(self, opts, engines, opening, rng, counters, log, answers):
        self.opts = opts
        self.answers = answers  # (wall ms, reported ms or None) of every answer
        self.engines = engines  # [white engine, black engine]
        self.rng = rng
        self.counters = counters
        self.log = log
        self.start_fen, self.moves = opening
        self.board = Board(self.start_fen)
        for m in self.moves:
            self.board.play(m)
        self.clock = [opts.base_ms, opts.base_ms]

    def position_command(self, extra=()):
        head = "position startpos" if self.start_fen == START_FEN else "position fen " + self.start_fen
        moves = list(self.moves) + list(extra)
        return head + (" moves " + " ".join(moves) if moves else "")

    def check(self, engine, extra=()):
        """Sends the game plus `extra` to `engine`; returns its refusals and
        the number of legal moves in the position reached."""
        engine.send(self.position_command(extra))
        engine.send("go perft 1")
        seen = []
        last = engine.wait_for(lambda l: l.startswith("Nodes searched:"), self.opts.answer_s,
                               self.counters, seen)
        refusals = [l for l in seen if l.startswith("info string")]
        unexpected = [l for l in seen if l.startswith("bestmove")]
        if unexpected:
            self.counters["protocol"] += 1
            self.log(f"PROTOCOL {engine.name}: stray {unexpected}")
        return refusals, int(last.split(":")[1])

    def go_command(self, white):
        if self.opts.movetime:
            return f"go movetime {self.opts.movetime}"
        return clock_go(self.clock, self.opts.inc_ms)

    def budget_s(self, white):
        if self.opts.movetime:
            return self.opts.movetime / 1000.0
        return self.clock[0 if white else 1] / 1000.0

    def hostile_before(self, engine):
        """Traffic between moves that the engine must take in its stride."""
        choice = self.rng.choice(("ucinewgame", "hash", "badposition", "isready"))
        if choice in ("ucinewgame", "hash", "isready"):
            if choice == "ucinewgame":
                engine.send("ucinewgame")
            elif choice == "hash":
                engine.send(f"setoption name Hash value {self.rng.choice((2, 3, 4, 8, 16))}")
            # Settled before the clock of the next search starts.
            engine.send("isready")
            engine.wait_for(lambda l: l == "readyok", self.opts.answer_s, self.counters)
        else:
            # A move from an empty square can never be legal.
            empty = self.rng.choice(self.board.empty_squares())
            bogus = square_text(empty) + square_text(self.rng.choice(self.board.empty_squares()))
            refusals, _ = self.check(engine, [bogus])
            if not refusals:
                self.counters["protocol"] += 1
                self.log(f"PROTOCOL {engine.name}: accepted the illegal move {bogus}")

    def search(self, engine, white):
        """Asks `engine` for its move; returns it with every distinct pv
        that its info lines showed, in the order they came."""
        engine.send(self.position_command())
        go = self.go_command(white)
        started = time.monotonic()
        cpu_before = engine.cpu_ms()
        engine.send(go)
        hostile = None
        if self.opts.hostile and self.rng.random() < self.opts.hostile:
            hostile = self.rng.choice(("isready", "stop"))
            time.sleep(self.rng.random() * self.budget_s(white) * 0.8)
            engine.send(hostile)
        limit = self.budget_s(white) + self.opts.hang_s
        seen = []
        line = engine.wait_for(lambda l: l.startswith("bestmove"), limit, self.counters, seen)
        elapsed_ms = (engine.last_arrival - started) * 1000.0
        self.answers.append((elapsed_ms, reported_time(seen)))
        cpu_after = engine.cpu_ms()
        cpu_ms = None if cpu_before is None or cpu_after is None else cpu_after - cpu_before
        if hostile == "isready" and "readyok" not in seen:
            engine.wait_for(lambda l: l == "readyok", self.opts.answer_s, self.counters)
        return line.split()[1], distinct_pvs(seen), elapsed_ms, cpu_ms

    def late(self, name, elapsed_ms, cpu_ms, allowed_ms, what):
        """Counts an answer that came more than the margin after `allowed_ms`:
        an overrun when the engine also used more processor time than that,
        a late answer (no fault) when a loaded machine starved it."""
        if elapsed_ms <= allowed_ms + self.opts.margin_ms:
            return
        starved = cpu_ms is not None and cpu_ms <= allowed_ms + self.opts.margin_ms
        kind = "late" if starved else "overruns"
        self.counters[kind] += 1
        cpu = "?" if cpu_ms is None else f"{cpu_ms:.0f}"
        self.log(f"{kind.upper()} {name}: {elapsed_ms:.0f} ms ({cpu} ms processor time) {what}")

    def account_time(self, white, elapsed_ms, cpu_ms, name):
        """Charges the answer to the mover's clock; True when it fell."""
        side = 0 if white else 1
        if self.opts.movetime:
            self.late(name, elapsed_ms, cpu_ms, self.opts.movetime,
                      f"for movetime {self.opts.movetime}")
            return False
        left, fell = charge_clock(self.clock[side], elapsed_ms, self.opts.inc_ms)
        if fell:
            self.counters["time"] += 1
            # The processor time tells a starved answer from a slow engine.
            cpu = "?" if cpu_ms is None else f"{cpu_ms:.0f}"
            self.log(f"TIME {name}: {elapsed_ms:.0f} ms ({cpu} ms processor time) with "
                     f"{self.clock[side]:.0f} ms left")
            return True
        self.late(name, elapsed_ms, cpu_ms, self.clock[side], f"with {self.clock[side]:.0f} ms left")
        self.clock[side] = left
        return False

    def play(self):
        """Returns the result text ("1-0", "0-1", "1/2-1/2") and the reason."""
        plies = 0
        _, legal = self.check(self.engines[0 if self.board.white else 1])
        while True:
            white = self.board.white
            mover, other = self.engines[0 if white else 1], self.engines[1 if white else 0]
            if legal == 0:
                if self.board.in_check():
                    return ("0-1" if white else "1-0"), "mate"
                return "1/2-1/2", "stalemate"
            if self.opts.hostile and self.rng.random() < self.opts.hostile:
                self.hostile_before(mover)
            move, pvs, elapsed_ms, cpu_ms = self.search(mover, white)
            if self.account_time(white, elapsed_ms, cpu_ms, mover.name):
                return ("0-1" if white else "1-0"), "time"
            if move in NO_MOVE:
                raise Fault("illegal", f"{mover.name} found no move where {legal} are legal")
            if not MOVE_RE.match(move):
                raise Fault("illegal", f"{mover.name} answered {move!r}")
            for pv in pvs:
                refusals, _ = self.check(other, pv)
                if refusals:
                    self.counters["pv"] += 1
                    self.log(f"PV {mover.name}: {' '.join(pv)}: {refusals[0]}")
            refusals, legal = self.check(other, [move])
            if refusals:
                raise Fault("illegal", f"{mover.name} played {move}: {refusals[0]}")
            self.moves.append(move)
            seen = self.board.play(move)
            plies += 1
            if seen >= 3:
                return "1/2-1/2", "repetition"
            if self.board.halfmoves >= 100 and legal > 0:
                return "1/2-1/2", "50 moves"
            if self.board.bare():
                return "1/2-1/2", "material"
            if plies >= self.opts.max_plies:
                return "1/2-1/2", "ply limit"


# --- The run -----------------------------------------------------------------

def read_openings(path):
    """One opening per line: a FEN, or coordinate moves from the start
    position; "#" starts a comment."""
    openings = []
    with open(path) as f:
        for raw in f:
            text = raw.split("#")[0].strip()
            if not text:
                continue
            if "/" in text:
                openings.append((text, []))
            else:
                openings.append((START_FEN, text.split()))
    if not openings:
        raise SystemExit(f"no openings in {path}")
    return openings


def start_engine(command, cwd, name, opts, counters, log):
    engine = Engine(command, cwd, name, log)
    engine.send("uci")
    engine.wait_for(lambda l: l == "uciok", opts.answer_s, counters)
    for option in opts.option:
        engine.send("setoption name " + option.replace("=", " value ", 1))
    engine.send("isready")
    engine.wait_for(lambda l: l == "readyok", opts.answer_s, counters)
    return engine


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--engine", required=True, help="command line of the first engine")
    p.add_argument("--engine2", help="command line of the second engine (default: the first)")
    p.add_argument("--cwd", help="working directory of the engines (default: the first "
                   "engine's folder)")
    p.add_argument("--games", type=int, default=20)
    p.add_argument("--movetime", type=int, help="milliseconds a move (default 50 unless --tc)")
    p.add_argument("--tc", help="clock as BASE+INC in seconds, e.g. 10+0.1")
    p.add_argument("--openings", default=os.path.join(os.path.dirname(__file__), "openings.txt"))
    p.add_argument("--max-plies", type=int, default=300)
    p.add_argument("--margin-ms", type=float, default=250.0,
                   help="time past movetime (or past the clock) after which an answer is late: "
                   "an overrun, unless the engine had less processor time than it was given")
    p.add_argument("--hang-s", type=float, default=20.0,
                   help="seconds past the time asked for after which a missing answer is a hang")
    p.add_argument("--answer-s", type=float, default=30.0,
                   help="seconds within which uci, isready and a perft check must be answered")
    p.add_argument("--hostile", type=float, default=0.0, metavar="P",
                   help="probability per move of hostile traffic (isready or stop mid-search; "
                   "ucinewgame, another Hash size or an illegal position between moves)")
    p.add_argument("--option", action="append", default=[], metavar="NAME=VALUE",
                   help="setoption for both engines")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--log", help="write every line sent and received to this file")
    p.add_argument("--progress", type=int, default=0, metavar="N",
                   help="print the running counts every N games")
    opts = p.parse_args(argv)
    if opts.tc:
        base, _, inc = opts.tc.partition("+")
        opts.base_ms, opts.inc_ms = float(base) * 1000, float(inc or 0) * 1000
        opts.movetime = None
    else:
        opts.movetime = opts.movetime or 50
        opts.base_ms = opts.inc_ms = 0
    return opts


def summary(counters, results, games, seconds):
    faults = sum(counters[k] for k in FAULTS)
    return (f"soak: {games} games +{results['1-0']} ={results['1/2-1/2']} -{results['0-1']} "
            f"(white first) in {seconds:.0f} s; " +
            " ".join(f"{k} {counters[k]}" for k in FAULTS) +
            f"; {'FAIL' if faults else 'ok'} (late under load {counters['late']})")


FAULTS = ("crashes", "hangs", "time", "overruns", "illegal", "pv", "malformed", "protocol")


def main(argv):
    opts = parse_args(argv)
    openings = read_openings(opts.openings)
    cwd = opts.cwd or os.path.dirname(os.path.abspath(shlex.split(opts.engine)[0]))
    rng = random.Random(opts.seed)
    counters = {k: 0 for k in FAULTS + ("late",)}
    results = {"1-0": 0, "0-1": 0, "1/2-1/2": 0}
    reasons = {}
    answers = []
    log_file = open(opts.log, "w") if opts.log else None
    started = time.monotonic()

    def log(text):
        if log_file:
            log_file.write(f"{time.monotonic() - started:9.3f} {text}\n")

    commands = [opts.engine, opts.engine2 or opts.engine]
    engines = [None, None]
    for game_number in range(opts.games):
        fen, moves = openings[(game_number // 2) % len(openings)]
        # Each opening twice, the engines swapping colours.
        swap = game_number % 2 == 1
        try:
            for i in range(2):
                if engines[i] is None:
                    engines[i] = start_engine(commands[i], cwd, f"engine{i + 1}", opts, counters,
                                              log)
                else:
                    engines[i].send("ucinewgame")
            order = [engines[1], engines[0]] if swap else [engines[0], engines[1]]
            log(f"game {game_number + 1}: {fen} moves {' '.join(moves)}")
            result, reason = Game(opts, order, (fen, list(moves)), rng, counters, log,
                                  answers).play()
        except Fault as fault:
            counters[fault.kind] += 1
            result, reason = "*", fault.kind
            log(f"FAULT {fault.kind}: {fault}")
            print(f"game {game_number + 1}: {fault.kind}: {fault}", file=sys.stderr)
            # A faulty pair of processes is not trusted with the next game.
            for i in range(2):
                if engines[i] is not None:
                    engines[i].kill()
                    engines[i] = None
        if result in results:
            results[result] += 1
        reasons[reason] = reasons.get(reason, 0) + 1
        log(f"game {game_number + 1}: {result} ({reason})")
        if opts.progress and (game_number + 1) % opts.progress == 0:
            print(summary(counters, results, game_number + 1, time.monotonic() - started),
                  flush=True)
            print(timing_summary(answers), flush=True)
    for engine in engines:
        if engine is not None:
            engine.quit(counters)
    print("endings: " + ", ".join(f"{k} {v}" for k, v in sorted(reasons.items())))
    line = summary(counters, results, opts.games, time.monotonic() - started)
    timing = timing_summary(answers)
    print(timing)
    print(line, flush=True)
    if log_file:
        log(timing)
        log(line)
        log_file.close()
    return 1 if any(counters[k] for k in FAULTS) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
