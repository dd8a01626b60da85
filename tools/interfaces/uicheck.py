#!/usr/bin/env python3
"""Plays the engine through the chess interfaces that Debian packages, as a
person would, on a virtual display:

    uicheck.py ENGINE_DIR INTERFACE [--out DIR] [--moves N]

INTERFACE is pychess, scid, gnome-chess, knights, xboard or all. Each
interface runs with a home folder of its own under DIR/<interface>/home, so
the engine list it sees is the one written here and nothing of the user's
own settings is touched. The engine runs behind enginelog.py, which logs
every line in both directions to DIR/<interface>/engine.log. Screenshots go
to DIR/<interface>/*.png; look at them, the script cannot judge a board.

The human's moves are chosen by a second UCI engine (--mover, Debian's
stockfish by default, weakened) from the position the interface itself
sends to our engine, and entered through the interface's own board: typed
in pychess, clicked elsewhere. At the end each interface gets a short
summary of what the log shows: hand-shake lines, searches and moves, and
whatever an interface should never see (a second uciok, a readyok nobody
asked for, a restart loop)."""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
GAMES = "/usr/games"


def log(msg):
    print("[%s] %s" % (time.strftime("%H:%M:%S"), msg), flush=True)


class Failure(Exception):
    pass


# ---------------------------------------------------------------- display

class Display:
    """An Xvfb screen with openbox on it: without a window manager several
    interfaces open their panels as tiny windows that cannot be sized."""

    def __init__(self, number, width=1600, height=1000):
        self.name = ":%d" % number
        self.width, self.height = width, height
        self.procs = []

    def __enter__(self):
        if os.path.exists("/tmp/.X%s-lock" % self.name[1:]):
            raise Failure("display %s is taken; pass another with --display" % self.name)
        self.procs.append(subprocess.Popen(
            ["Xvfb", self.name, "-screen", "0", "%dx%dx24" % (self.width, self.height), "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(1.5)
        self.env = dict(os.environ, DISPLAY=self.name)
        self.procs.append(subprocess.Popen(["openbox"], env=self.env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(1)
        return self

    def __exit__(self, *exc):
        for p in reversed(self.procs):
            stop(p)

    def xdo(self, *args):
        return subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout

    def click(self, x, y, button=1):
        # A small approach first: some toolkits act on a press only after
        # the pointer has entered and moved within the widget.
        self.xdo("mousemove", int(x) - 3, int(y) - 3)
        time.sleep(0.1)
        self.xdo("mousemove", int(x), int(y))
        time.sleep(0.15)
        self.xdo("mousedown", button)
        time.sleep(0.08)
        self.xdo("mouseup", button)
        time.sleep(0.4)

    def key(self, *keys):
        self.xdo("key", "--delay", 60, *keys)
        time.sleep(0.2)

    def type(self, text):
        self.xdo("type", "--delay", 80, text)

    def windows(self, name):
        return [w for w in self.xdo("search", "--onlyvisible", "--name", name).split()]

    def wait_window(self, name, timeout=60):
        end = time.time() + timeout
        while time.time() < end:
            found = self.windows(name)
            if found:
                return found[-1]
            time.sleep(0.5)
        raise Failure("no window named %r appeared" % name)

    def fill(self, window, x=0, y=0, width=None, height=None):
        self.xdo("windowmove", window, x, y)
        self.xdo("windowsize", window, width or self.width, height or self.height)
        self.xdo("windowactivate", window)
        time.sleep(1)

    def shot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        log("screenshot %s" % path)
        return path


def stop(proc, grace=5):
    """Ends a process this script started, and its group if it made one."""
    if proc.poll() is not None:
        return
    try:
        os.killpg(proc.pid, signal.SIGTERM) if getattr(proc, "own_group", False) else proc.terminate()
        proc.wait(grace)
    except (subprocess.TimeoutExpired, ProcessLookupError):
        try:
            os.killpg(proc.pid, signal.SIGKILL) if getattr(proc, "own_group", False) else proc.kill()
        except ProcessLookupError:
            pass
        proc.wait()


def launch(argv, env, out_path, cwd=None):
    with open(out_path, "ab") as out:
        proc = subprocess.Popen(argv, env=env, cwd=cwd, stdout=out, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL, start_new_session=True)
    proc.own_group = True
    log("started %s (pid %d)" % (" ".join(argv), proc.pid))
    return proc


# ---------------------------------------------------------------- engine log

class EngineLog:
    """Reads what enginelog.py wrote: one entry per line, per engine process."""
    LINE = re.compile(r"^(\d+\.\d+) (\d+) ([<>#]) ?(.*)$")

    def __init__(self, path):
        self.path = path

    def entries(self):
        if not os.path.exists(self.path):
            return []
        out = []
        with open(self.path, errors="replace") as f:
            for line in f:
                m = self.LINE.match(line.rstrip("\n"))
                if m:
                    out.append((float(m.group(1)), int(m.group(2)), m.group(3), m.group(4)))
        return out

    def pids(self, sent_prefix=None):
        """Engine processes in order of start; with sent_prefix, only those
        that were sent a line starting with it."""
        seen = []
        for _, pid, mark, text in self.entries():
            if pid in seen:
                continue
            if sent_prefix is None or (mark == ">" and text.startswith(sent_prefix)):
                seen.append(pid)
        return seen

    def lines(self, pid=None):
        return [(t, p, m, x) for t, p, m, x in self.entries() if pid is None or p == pid]


def position_side(command):
    """Side to move ('w' or 'b') and full move number after a UCI position
    command; None if it is not one."""
    words = command.split()
    if len(words) < 2 or words[0] != "position":
        return None
    moves = words[words.index("moves") + 1:] if "moves" in words else []
    if words[1] == "startpos":
        side, number = "w", 1
    elif words[1] == "fen" and len(words) >= 8:
        side, number = words[3], int(words[7])
    else:
        return None
    for _ in moves:
        if side == "b":
            number += 1
        side = "b" if side == "w" else "w"
    return side, number


def summarize(elog, out):
    """What an interface reader wants to know from the log, per engine
    process, and the faults that broke interfaces before."""
    problems = []
    with open(out, "w") as f:
        for pid in elog.pids():
            lines = elog.lines(pid)
            sent = [x for _, _, m, x in lines if m == ">"]
            got = [x for _, _, m, x in lines if m == "<" and x.strip()]
            isready = sum(1 for x in sent if x.strip() == "isready")
            readyok = sum(1 for x in got if x.strip() == "readyok")
            uci = sum(1 for x in sent if x.strip() == "uci")
            uciok = sum(1 for x in got if x.strip() == "uciok")
            newgame = sum(1 for x in sent if x.strip() == "ucinewgame")
            gos = [x for x in sent if x.startswith("go")]
            best = [x for x in got if x.startswith("bestmove")]
            infos = [x for x in got if x.startswith("info") and " pv " in x]
            f.write("engine pid %d: sent uci %d, uciok %d; isready %d, readyok %d; ucinewgame %d; "
                    "go %d, bestmove %d, info lines with pv %d\n"
                    % (pid, uci, uciok, isready, readyok, newgame, len(gos), len(best), len(infos)))
            if uciok > uci:
                problems.append("pid %d: %d uciok for %d uci" % (pid, uciok, uci))
            if readyok > isready:
                problems.append("pid %d: %d readyok for %d isready" % (pid, readyok, isready))
            if newgame > 3:
                problems.append("pid %d: %d ucinewgame, a restart loop?" % (pid, newgame))
        for p in problems:
            f.write("PROBLEM " + p + "\n")
    with open(out) as f:
        sys.stdout.write(f.read())
    return problems


def cpu_seconds(pid):
    """Processor time (user + system) of a process, from /proc, in seconds."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def ps_time(pid):
    return subprocess.run(["ps", "-o", "time=", "-p", str(pid)], stdout=subprocess.PIPE,
                          text=True).stdout.strip()


def idle_cpu(pids, seconds, report):
    """Reads the processor time of the engine processes twice, `seconds`
    apart, while the human side is to move: with Ponder off the engine
    should not be working."""
    alive = [p for p in pids if os.path.exists("/proc/%d" % p)]
    before = {p: (ps_time(p), cpu_seconds(p)) for p in alive}
    time.sleep(seconds)
    with open(report, "a") as f:
        for p in alive:
            if not os.path.exists("/proc/%d" % p):
                continue
            after = (ps_time(p), cpu_seconds(p))
            line = ("engine pid %d, human to move: ps time %s -> %s, /proc %.2f s -> %.2f s "
                    "(%.2f s of processor time in %d s)"
                    % (p, before[p][0], after[0], before[p][1], after[1], after[1] - before[p][1], seconds))
            f.write(line + "\n")
            log(line)


# ---------------------------------------------------------------- mover

class Mover:
    """Chooses the human's moves: a UCI engine given the interface's own
    position command, so the move fits the board the interface shows."""

    def __init__(self, command, skill, movetime):
        self.proc = subprocess.Popen([command], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.movetime = movetime
        self.send("uci")
        self.wait("uciok")
        self.send("setoption name Skill Level value %d" % skill)
        self.send("isready")
        self.wait("readyok")

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def wait(self, prefix):
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise Failure("the mover engine stopped")
            if line.startswith(prefix):
                return line.split()

    def move(self, position_command):
        self.send(position_command)
        self.send("go movetime %d" % self.movetime)
        words = self.wait("bestmove")
        return words[1]

    def close(self):
        try:
            self.send("quit")
            self.proc.wait(5)
        except Exception:
            self.proc.kill()


def write_wrapper(path, engine_dir, log_path, pid_path):
    with open(path, "w") as f:
        f.write("#!/bin/sh\nexec python3 %s %s %s %s \"$@\"\n"
                % (os.path.join(HERE, "enginelog.py"), log_path, pid_path,
                   os.path.join(engine_dir, "tarnwick")))
    os.chmod(path, 0o755)


class Scratch:
    def __init__(self, root, name, engine_dir):
        self.dir = os.path.join(root, name)
        shutil.rmtree(self.dir, ignore_errors=True)
        self.home = os.path.join(self.dir, "home")
        os.makedirs(self.home)
        self.engine_log = os.path.join(self.dir, "engine.log")
        self.pid_file = os.path.join(self.dir, "engine.pids")
        self.wrapper = os.path.join(self.dir, "tarnwick-logged")
        self.report = os.path.join(self.dir, "report.txt")
        write_wrapper(self.wrapper, engine_dir, self.engine_log, self.pid_file)
        self.elog = EngineLog(self.engine_log)
        self.shots = 0

    def path(self, *parts):
        p = os.path.join(self.dir, *parts)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        return p

    def shot(self, display, label):
        self.shots += 1
        return display.shot(os.path.join(self.dir, "%02d-%s.png" % (self.shots, label)))

    def note(self, text):
        with open(self.report, "a") as f:
            f.write(text + "\n")
        log(text)

    def env(self, display, **extra):
        env = dict(display.env, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                   XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
                   XDG_RUNTIME_DIR=os.path.join(self.dir, "runtime"), NO_AT_BRIDGE="1")
        os.makedirs(env["XDG_RUNTIME_DIR"], exist_ok=True)
        os.chmod(env["XDG_RUNTIME_DIR"], 0o700)
        env.update(extra)
        return env


def wait_for(predicate, timeout, what):
    end = time.time() + timeout
    while time.time() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.3)
    raise Failure("timed out waiting for " + what)


# ---------------------------------------------------------------- pychess

def pychess_md5(path):
    import hashlib
    with open(path, "rb") as f:
        return hashlib.md5(f.read()).hexdigest()


def check_pychess(args, display):
    """A game with the human as White up to the given move, the engine as
    Black at pychess's default strength (which turns Ponder on), and the
    hint analyser (the same engine) running on every position."""
    s = Scratch(args.out, "pychess", args.engine)
    conf_dir = os.path.join(s.home, ".config", "pychess")
    os.makedirs(conf_dir)
    with open(os.path.join(conf_dir, "engines.json"), "w") as f:
        f.write('[{"name": "Tarnwick", "protocol": "uci", "command": "%s", "workingDirectory": "%s", '
                '"recheck": true, "country": "unknown", "comment": "", "level": 20, "analyze": true}]\n'
                % (s.wrapper, args.engine))
    md5 = pychess_md5(s.wrapper)
    with open(os.path.join(conf_dir, "config"), "w") as f:
        # The opponent list reads: Human Being, PyChess.py, Tarnwick.
        f.write("[General]\ndont_show_externals_at_startup = True\nshow_tip_at_startup = False\n"
                "ana_combobox = %s\ninv_ana_combobox = %s\nanalyzer_check = True\nhint_mode = True\n"
                "noAnimation = True\nuseSounds = False\nautoSave = False\n"
                "newgametasker_playercombo = 2\ntaskerSkillSlider = %d\n" % (md5, md5, args.pychess_level))
    # Without /usr/games on the path pychess finds no other engine, so the
    # opponent list is the one written above.
    env = s.env(display, PATH="/usr/local/bin:/usr/bin:/bin")
    gui = launch([os.path.join(GAMES, "pychess"), "--log-debug", "--no-version-check"], env,
                 s.path("pychess.out"), cwd=s.dir)
    mover = Mover(args.mover, args.skill, args.mover_ms)
    try:
        win = display.wait_window("PyChess", 90)
        time.sleep(8)
        win = display.wait_window("PyChess")
        display.fill(win)
        s.shot(display, "welcome")
        # "Start Game" of the welcome page, with the opponent chosen above
        # (the strength slider shown under it).
        display.click(506, 437)
        # The hint analyser searches with a movetime; the player gets clock
        # searches only once the human has moved.
        wait_for(lambda: s.elog.pids("go movetime"), 60,
                 "the hint analyser's first search (is the opponent Tarnwick?)")
        s.shot(display, "game-started")
        win = display.wait_window("PyChess")
        handled = set()
        human_moves = 0
        while True:
            def white_to_move():
                # The latest position the analyser got, if White is to move
                # there and the human has not played in it yet.
                for _, pid, mark, text in reversed(s.elog.entries()):
                    if mark == ">" and text.startswith("position") and pid in s.elog.pids("go movetime"):
                        side = position_side(text)
                        if side and side[0] == "w" and text not in handled:
                            return text
                        return None
                return None

            if human_moves == 0:
                position = "position startpos"
            else:
                position = wait_for(white_to_move, 120, "the engine's reply to move %d" % human_moves)
            handled.add(position)
            number = position_side(position)[1]
            if number > args.moves:
                break
            if number in args.shots_at:
                time.sleep(1)
                display.click(61, 665)        # the Hints tab
                display.xdo("mousemove", 1500, 950)   # no tooltip over the lines
                time.sleep(2.5)
                s.shot(display, "move%02d-hints" % number)
            if number in args.cpu_at:
                time.sleep(3.5)                # the hint search takes 3 s
                idle_cpu(s.elog.pids(), 5, s.report)
            move = mover.move(position)
            log("move %d: human plays %s" % (number, move))
            display.xdo("windowactivate", win)
            display.type(move)
            display.key("Return")
            human_moves += 1
        time.sleep(2)
        s.shot(display, "move%02d-final-hints" % args.moves)
        display.click(1220, 152)               # the Move History tab
        time.sleep(1.5)
        s.shot(display, "move%02d-final-history" % args.moves)
    except Failure:
        s.shot(display, "failure")
        raise
    finally:
        mover.close()
        stop(gui)
    s.note("pychess: %d moves entered for White" % human_moves)
    problems = summarize(s.elog, s.path("summary.txt"))
    pylogs = os.path.join(s.home, ".local", "share", "pychess")
    for name in sorted(os.listdir(pylogs)) if os.path.isdir(pylogs) else []:
        if name.endswith(".log"):
            with open(os.path.join(pylogs, name), errors="replace") as f:
                text = f.read()
            s.note("pychess log %s: %d 'ucinewgame', %d 'readyok' lines"
                   % (name, text.count("ucinewgame"), text.count("readyok")))
    return problems


# ---------------------------------------------------------------- scid

class Board:
    """Screen geometry of a board seen from White: the centre of a1 and the
    step from one square to the next."""

    def __init__(self, a1_x, a1_y, step):
        self.a1_x, self.a1_y, self.step = a1_x, a1_y, step

    def square(self, name):
        file, rank = ord(name[0]) - ord("a"), int(name[1]) - 1
        return self.a1_x + file * self.step, self.a1_y - rank * self.step

    def play(self, display, move):
        """Click on the piece, then on its target square."""
        display.click(*self.square(move[:2]))
        display.click(*self.square(move[2:4]))


def check_scid(args, display):
    """Opens the analysis window the way a person does (Tools, Start engine
    1), which must show lines at once; then MultiPV 3 by the spin box, and a
    few moves on the board that the analysis must follow."""
    s = Scratch(args.out, "scid", args.engine)
    conf = os.path.join(s.home, ".scid4.7", "config")
    os.makedirs(conf)
    with open(os.path.join(conf, "engines.dat"), "w") as f:
        f.write("engine {\n  Name Tarnwick\n  Cmd  %s\n  Args {}\n  Dir  %s\n  Elo  0\n  Time 0\n"
                "  URL  {}\n  UCI 1\n  UCIoptions {}\n}\n" % (s.wrapper, args.engine))
    with open(os.path.join(conf, "options.dat"), "w") as f:
        # No tip of the day, and a window layout without the analysis pane:
        # Scid's default layout restores that pane with the engine started
        # but not analysing, as a saved layout should.
        f.write("set startup(tip) 0\n"
                "set ::docking::layout_list(auto) {{MainWindowGeometry 1600x960+0+0} {{.pw vertical {}} "
                "{TPanedwindow {{.pw.pw0 horizontal 700} {TNotebook .nb .fdockmain} {TPanedwindow "
                "{{.pw.pw0.pw1 vertical 450} {TNotebook .tb2 .fdockpgnWin} {TNotebook .tb3 .fdockglistWin1}}}}}}}\n")
    gui = launch([os.path.join(GAMES, "scid")], s.env(display), s.path("scid.out"), cwd=s.dir)
    board = Board(63, 704, 80)
    try:
        win = display.wait_window("Scid - ", 60)
        time.sleep(3)
        display.fill(win, height=960)
        s.shot(display, "start")
        display.click(421, 34)                 # Tools
        time.sleep(1)
        opened = time.time()
        display.click(468, 105)                # Start engine 1 (F2)
        first = wait_for(lambda: [t for t, _, m, x in s.elog.entries() if m == "<" and x.startswith("info")
                                  and " pv " in x], 20, "analysis lines")
        s.note("scid: first analysis line %.2f s after the menu click" % (first[0] - opened))
        time.sleep(2)
        s.shot(display, "analysis-opened")
        display.click(918, 954)                # MultiPV spin box: up, twice
        time.sleep(0.7)
        display.click(918, 954)
        wait_for(lambda: [1 for _, _, m, x in s.elog.entries() if m == "<" and " multipv 3 " in x],
                 20, "a third analysis line")
        time.sleep(4)
        s.shot(display, "multipv3")
        for move in ("e2e4", "e7e5", "g1f3"):
            board.play(display, move)
            wait_for(lambda: [1 for _, _, m, x in s.elog.entries() if m == ">" and x.startswith("position")
                              and x.split()[-1] == move], 10, "the analysis of the position after " + move)
            time.sleep(3)
        s.shot(display, "after-3-moves")
        idle = s.elog.pids()
        display.click(723, 959)               # the analysis start/stop button
        time.sleep(2)
        s.shot(display, "analysis-stopped")
        idle_cpu(idle, 5, s.report)
    except Failure:
        s.shot(display, "failure")
        raise
    finally:
        stop(gui)
    return summarize(s.elog, s.path("summary.txt"))


# ---------------------------------------------------------------- games by clicks

def wait_reply(s, since, human_move, timeout=180):
    """The engine's answer to the human's move: the first position command
    after `since` must end with that move, and the bestmove that follows it
    from the same process is the reply."""
    def find():
        entries = s.elog.entries()
        for i, (t, pid, mark, text) in enumerate(entries):
            if t < since or mark != ">" or not text.startswith("position"):
                continue
            words = text.split()
            if "moves" in words and words[-1] != human_move:
                raise Failure("the interface sent %r after the human played %s" % (text, human_move))
            for t2, pid2, mark2, text2 in entries[i + 1:]:
                if pid2 == pid and mark2 == "<" and text2.startswith("bestmove"):
                    return text2.split()[1]
            return None
        return None
    return wait_for(find, timeout, "the engine's reply to " + human_move)


def play_by_clicks(s, display, board, mover, args, settle=1.0):
    """The human (White) moves by clicking the board; the engine answers.
    Returns the moves played."""
    played = []
    for number in range(1, args.moves + 1):
        position = "position startpos" + (" moves " + " ".join(played) if played else "")
        if number in args.cpu_at:
            idle_cpu(s.elog.pids(), 5, s.report)
        move = mover.move(position)
        if len(move) > 4:
            raise Failure("the human's move %s needs the promotion dialog" % move)
        since = time.time()
        log("move %d: human plays %s" % (number, move))
        board.play(display, move)
        reply = wait_reply(s, since, move)
        log("move %d: engine replies %s" % (number, reply))
        played += [move, reply]
        time.sleep(settle)
        if number in args.shots_at:
            s.shot(display, "move%02d" % number)
    s.note("%s: %d moves each: %s" % (os.path.basename(s.dir), args.moves, " ".join(played)))
    return played


def check_gnome_chess(args, display):
    """A game against the engine at 'hard', which sets OwnBook false: the
    engine must then search from the first move on."""
    s = Scratch(args.out, "gnome-chess", args.engine)
    conf = os.path.join(s.home, ".config")
    os.makedirs(os.path.join(conf, "gnome-chess"))
    os.makedirs(os.path.join(conf, "glib-2.0", "settings"))
    with open(os.path.join(conf, "gnome-chess", "engines.conf"), "w") as f:
        f.write("[Tarnwick]\nprotocol=uci\nbinary=%s\noption-hard-0=OwnBook false\n" % s.wrapper)
    with open(os.path.join(conf, "glib-2.0", "settings", "keyfile"), "w") as f:
        f.write("[org/gnome/Chess]\nopponent='Tarnwick'\nplay-as='white'\ndifficulty='hard'\nshow-3d=false\n")
    gui = launch([os.path.join(GAMES, "gnome-chess")], s.env(display, GSETTINGS_BACKEND="keyfile"),
                 s.path("gnome-chess.out"), cwd=s.dir)
    mover = Mover(args.mover, args.skill, args.mover_ms)
    try:
        wait_for(lambda: s.elog.pids("isready"), 60, "the engine to be set up")
        win = wait_for(lambda: display.xdo("search", "--onlyvisible", "--class", "gnome-chess").split(),
                       30, "the gnome-chess window")[-1]
        display.fill(win, width=1000, height=900)
        time.sleep(3)
        s.shot(display, "start")
        play_by_clicks(s, display, Board(198, 749, 86.07), mover, args)
        s.shot(display, "final")
    except Failure:
        s.shot(display, "failure")
        raise
    finally:
        mover.close()
        stop(gui)
    return summarize(s.elog, s.path("summary.txt"))


def check_knights(args, display):
    """A game against the engine with Knights' time control on (5 minutes);
    without it Knights sends a bare go, which the engine treats as an
    analysis until stop. (--knights-untimed turns it off to see that.)"""
    s = Scratch(args.out, "knights", args.engine)
    conf = os.path.join(s.home, ".config")
    os.makedirs(conf)
    with open(os.path.join(conf, "knightsrc"), "w") as f:
        f.write("[Protocols]\nengineConfigurations=Tarnwick:%s:uci\nplayer2Program=Tarnwick\ncolor=White\n\n"
                "[Time Control]\ntimeEnabled=%s\ntimeLimit=5\ntimeIncrement=0\n\n"
                "[Preferences]\nplaySounds=false\n" % (s.wrapper, "false" if args.knights_untimed else "true"))
    gui = launch([os.path.join(GAMES, "knights")], s.env(display), s.path("knights.out"), cwd=s.dir)
    mover = Mover(args.mover, args.skill, args.mover_ms)
    try:
        win = wait_for(lambda: display.xdo("search", "--onlyvisible", "--class", "knights").split(),
                       60, "the Knights window")[-1]
        time.sleep(3)
        display.fill(win, height=960)
        display.click(26, 38)                  # New
        time.sleep(2)
        s.shot(display, "new-game-dialog")
        display.click(501, 517)                # Player 2: Computer engine (Tarnwick)
        time.sleep(0.5)
        display.click(1000, 609)               # OK
        wait_for(lambda: s.elog.pids("ucinewgame"), 30, "the engine to be set up")
        time.sleep(2)
        s.shot(display, "start")
        # Without the clock panel the board sits further right.
        board = Board(566 if args.knights_untimed else 468, 866, 107)
        play_by_clicks(s, display, board, mover, args)
        s.shot(display, "final")
    except Failure:
        s.shot(display, "failure")
        raise
    finally:
        mover.close()
        stop(gui)
    return summarize(s.elog, s.path("summary.txt"))


def check_xboard(args, display):
    """xboard with the engine behind polyglot, pondering off (-xponder), a
    5-minute game; xboard's debug file and polyglot's log show the other
    two legs of the exchange."""
    s = Scratch(args.out, "xboard", args.engine)
    polyglot = "%s -noini -ec %s -ed %s -log true -lf %s" % (
        os.path.join(GAMES, "polyglot"), s.wrapper, args.engine, s.path("polyglot.log"))
    gui = launch([os.path.join(GAMES, "xboard"), "-fcp", polyglot, "-fd", s.dir, "-debug",
                  "-nameOfDebugFile", s.path("xboard.debug"), "-xponder", "-tc", "5", "-inc", "0",
                  "-size", "Medium"], s.env(display), s.path("xboard.out"), cwd=s.dir)
    mover = Mover(args.mover, args.skill, args.mover_ms)
    try:
        wait_for(lambda: s.elog.pids("ucinewgame"), 60, "the engine to be set up")
        win = wait_for(lambda: display.xdo("search", "--onlyvisible", "--class", "xboard").split(),
                       30, "the xboard window")[-1]
        display.xdo("windowmove", win, 0, 0)
        time.sleep(2)
        s.shot(display, "start")
        play_by_clicks(s, display, Board(36, 609, 65), mover, args)
        s.shot(display, "final")
    except Failure:
        s.shot(display, "failure")
        raise
    finally:
        mover.close()
        stop(gui)
    return summarize(s.elog, s.path("summary.txt"))


# ---------------------------------------------------------------- main

CHECKS = {
    "pychess": check_pychess,
    "scid": check_scid,
    "gnome-chess": check_gnome_chess,
    "knights": check_knights,
    "xboard": check_xboard,
}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("engine", help="the engine's folder (tarnwick and its libraries and files)")
    ap.add_argument("interface", choices=sorted(CHECKS) + ["all"])
    ap.add_argument("--out", default="/tmp/ui-shots", help="screenshots and logs (default %(default)s)")
    ap.add_argument("--display", type=int, default=99, help="X display number for Xvfb")
    ap.add_argument("--moves", type=int, default=0,
                    help="full moves to play (default: 20 in pychess, 10 elsewhere)")
    ap.add_argument("--mover", default=os.path.join(GAMES, "stockfish"),
                    help="UCI engine that picks the human's moves")
    ap.add_argument("--skill", type=int, default=3, help="its Skill Level")
    ap.add_argument("--mover-ms", type=int, default=200, help="its time per move")
    ap.add_argument("--pychess-level", type=int, default=20,
                    help="pychess strength for the engine; 19 and up turn Ponder on")
    ap.add_argument("--knights-untimed", action="store_true",
                    help="Knights without its time control (it then sends a bare go)")
    args = ap.parse_args()
    args.engine = os.path.abspath(args.engine)
    if not os.access(os.path.join(args.engine, "tarnwick"), os.X_OK):
        ap.error("no executable tarnwick in " + args.engine)
    names = sorted(CHECKS) if args.interface == "all" else [args.interface]
    failed = {}
    for number, name in enumerate(names):
        moves = args.moves
        ns = argparse.Namespace(**vars(args))
        ns.moves = moves or (20 if name == "pychess" else 10)
        ns.shots_at = {2, 12, ns.moves}
        ns.cpu_at = {8, 14} if ns.moves >= 14 else {4, 8}
        log("== %s ==" % name)
        with Display(args.display + number) as display:
            try:
                problems = CHECKS[name](ns, display)
            except Failure as e:
                problems = ["did not finish: %s" % e]
            if problems:
                failed[name] = problems
    for name in names:
        log("%s: %s" % (name, "; ".join(failed[name]) if name in failed else "no problem seen in the log"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
