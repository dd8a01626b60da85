#!/usr/bin/env python3
"""Stands between a chess interface and the engine and writes every line that
passes, in both directions, to one log with a time stamp:

    enginelog.py LOGFILE PIDFILE ENGINE [ARGS...]

Each line reads "<seconds> <engine pid> <mark> <text>": '>' marks what the
interface sent, '<' what the engine answered, '#' a note of this program.
Interfaces often run two engine processes at once (a player and an
analyser), hence the process id on every line. The id is also appended to
PIDFILE so that the engine's processor time can be read while the interface
runs."""
import os
import subprocess
import sys
import threading
import time


def main():
    log_path, pid_path, engine = sys.argv[1], sys.argv[2], sys.argv[3:]
    log = open(log_path, "a", buffering=1)
    lock = threading.Lock()

    proc = subprocess.Popen(engine, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            cwd=os.path.dirname(os.path.abspath(engine[0])))

    def note(mark, raw):
        text = raw.decode("utf-8", "replace").rstrip("\r\n")
        with lock:
            log.write("%.3f %d %s %s\n" % (time.time(), proc.pid, mark, text))

    with open(pid_path, "a") as f:
        f.write("%d\n" % proc.pid)
    note("#", ("started pid %d: %s" % (proc.pid, " ".join(engine))).encode())

    def forward_input():
        try:
            for line in iter(sys.stdin.buffer.readline, b""):
                note(">", line)
                proc.stdin.write(line)
                proc.stdin.flush()
        except (BrokenPipeError, ValueError):
            pass
        finally:
            try:
                proc.stdin.close()
            except OSError:
                pass

    threading.Thread(target=forward_input, daemon=True).start()
    out = sys.stdout.buffer
    for line in iter(proc.stdout.readline, b""):
        note("<", line)
        try:
            out.write(line)
            out.flush()
        except BrokenPipeError:
            break
    code = proc.wait()
    note("#", ("engine exited with %d" % code).encode())


if __name__ == "__main__":
    main()
