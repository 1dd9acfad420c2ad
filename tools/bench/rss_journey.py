#!/usr/bin/env python3
"""RSS of the game through a long journey on the SDL backend (offscreen, no sound card), read
while the game stands still at each checkpoint: its screenshot there goes into a pipe, which
the game waits on until this side has read its memory.

    rss_journey.py FRENCH_QUIZ WxH LEVELS... (e.g. 10 30 120)
Prints one line: the RSS in MiB after each of those levels.
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
exe, screen, checkpoints = sys.argv[1], sys.argv[2], [int(n) for n in sys.argv[3:]]


def rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


with tempfile.TemporaryDirectory(prefix="quiz_rss_") as tmp:
    shot = os.path.join(tmp, "shot.png")
    script = subprocess.run([sys.executable, os.path.join(HERE, "journey_script.py"),
                             str(max(checkpoints)), shot], capture_output=True, text=True,
                            check=True).stdout.splitlines()
    # The screenshot just after each checkpoint level's answer goes to its pipe.
    out, level = [], 0
    for line in script:
        out.append(line)
        if line == "tap @correctObject":
            level += 1
            if level in checkpoints:
                pipe = os.path.join(tmp, f"level{level}.pipe")
                os.mkfifo(pipe)
                out += ["wait 3100", f"screenshot {pipe}"]
    path = os.path.join(tmp, "script")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    game = subprocess.Popen([exe, "--script", path, "--screen", screen, "--seed", "1",
                             "--data-dir", os.path.join(tmp, "docs")], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    readings = []
    for n in sorted(checkpoints):
        with open(os.path.join(tmp, f"level{n}.pipe"), "rb") as pipe:
            # Open for reading only now: the game is held in its open of the pipe.
            readings.append(rss_mib(game.pid))
            pipe.read()
    game.wait()
    print(" ".join(f"{r:.1f}" for r in readings))
