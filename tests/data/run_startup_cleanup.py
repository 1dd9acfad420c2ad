#!/usr/bin/env python3
"""The windowed game, with --log and without, tells each leftover of an interrupted rewrite it
removes at start-up on standard error, and leaves the user's own hidden files alone.

    run_startup_cleanup.py FRENCH_QUIZ
"""
import os
import select
import signal
import subprocess
import sys
import tempfile
import time

EXE = sys.argv[1]
LEFTOVER = ".player.txt.french_quiz-tmp-Ab3xY9"
THEIRS = [".bashrc.backup", ".player.txt.bak123", ".face.123456", ".player.txt.Ab3xY9"]
WANT = f"file {LEFTOVER} removed: left by an interrupted rewrite"


def run(extra):
    with tempfile.TemporaryDirectory(prefix="quiz_cleanup_") as docs:
        old = time.time() - 120
        for name in [LEFTOVER] + THEIRS:
            path = os.path.join(docs, name)
            with open(path, "w") as f:
                f.write("x=1,")
            os.utime(path, (old, old))
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        game = subprocess.Popen([EXE, "--data-dir", docs] + extra, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, env=env, text=True)
        # Read what it prints until the line comes, or give up after a generous while.
        lines, deadline = [], time.monotonic() + 60
        while WANT not in lines and time.monotonic() < deadline:
            ready, _, _ = select.select([game.stderr], [], [], deadline - time.monotonic())
            line = game.stderr.readline() if ready else ""
            if not line:
                break
            lines.append(line.rstrip("\n"))
        game.send_signal(signal.SIGTERM)  # as a session's end closes it
        rest = game.communicate(timeout=60)[1]
        lines += rest.splitlines()
        left = sorted(os.listdir(docs))
    problems = []
    if lines.count(WANT) != 1:
        problems.append(f"stderr has the removal {lines.count(WANT)} times: {lines}")
    if left != sorted(THEIRS):
        problems.append(f"left in the folder: {left}, not {sorted(THEIRS)}")
    return problems


def main():
    failures = []
    for extra in ([], ["--log"]):
        failures += [f"{' '.join(extra) or 'plain'}: {p}" for p in run(extra)]
    for failure in failures:
        print(failure)
    print(f"{2 - len({f.split(':')[0] for f in failures})} passed, "
          f"{len({f.split(':')[0] for f in failures})} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
