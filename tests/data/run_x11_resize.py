#!/usr/bin/env python3
"""The game in a real window (Xvfb with the openbox window manager) resized the moment it is
mapped, as a tiling or maximising window manager does at start: the frame it settles on is
drawn for the new size, the game framed by dark bars, never a frame laid out for the old size
with the rest of the window left white. Tried several times, as the fault is a race.

    run_x11_resize.py FRENCH_QUIZ ASSETS_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

EXE, ASSETS = sys.argv[1], sys.argv[2]
TRIES = int(os.environ.get("TRIES", 8))
W, H = 700, 900  # taller than the game's 3:2, so bars above and below
SETTLE = 1.5  # seconds a frame must stand, the game idle, to count as settled


def start_x(tmp):
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "2560x1600x24",
                               "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        display = ":" + f.readline().strip()
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", HOME=tmp)
    env.pop("SDL_VIDEODRIVER", None)
    wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    return server, wm, env


def x(args, env):
    return subprocess.run(args, env=env, capture_output=True, text=True).stdout.strip()


def pixels(window, env, tmp, points):
    """The window's size and the colours at `points`, as the X server holds them now."""
    shot = os.path.join(tmp, "shot.xwd")
    try:
        done = subprocess.run(["xwd", "-id", window, "-silent", "-out", shot], env=env,
                              capture_output=True, stdin=subprocess.DEVNULL, timeout=20)
    except subprocess.TimeoutExpired:
        return None
    if done.returncode != 0:
        return None
    spec = " ".join(f"%[pixel:p{{{px},{py}}}]" for px, py in points)
    return x(["convert", "xwd:" + shot, "-format", "%w %h " + spec + "\n", "info:"], env)


def busy(pid):
    """Seconds the game's threads have run or waited to run: it grows only while the game
    has work to do."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                run, wait = f.read().split()[:2]
            total += int(run) + int(wait)
        except (OSError, ValueError):
            pass  # a thread that ended meanwhile
    return total / 1e9


def dark(colour):
    values = colour[colour.index("(") + 1:colour.index(")")].split(",")
    return all(float(v.rstrip("%")) < 40 for v in values[:3])


def one_try(env, tmp, n):
    game = subprocess.Popen([EXE, "--assets", ASSETS, "--data-dir", os.path.join(tmp, f"docs{n}")],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 30
        window = ""
        while not window and time.monotonic() < deadline:  # at once when it is mapped
            window = x(["xdotool", "search", "--onlyvisible", "--pid", str(game.pid)], env)
        if not window:
            return "the window never appeared"
        window = window.splitlines()[0]
        x(["xdotool", "windowsize", window, str(W), str(H)], env)
        # The settled frame: the same reads over a while in which the game was idle, so a
        # game still loading or starved of the processor by other work is waited for, and
        # a stale frame, which never changes, is still caught.
        points = [(W // 2, 10), (W // 2, H - 10), (10, H // 2), (W // 2, H // 2)]
        seen, since, deadline = None, None, time.monotonic() + 60
        while time.monotonic() < deadline:
            now = pixels(window, env, tmp, points)
            if now is None:  # the window manager may be busy framing it: look again
                time.sleep(0.05)
                continue
            if now != seen:
                seen, since = now, (time.monotonic(), busy(game.pid))
                continue
            span = time.monotonic() - since[0]
            if span >= SETTLE and busy(game.pid) - since[1] < 0.25 * span:
                break
        if not seen:
            return "no screenshot"
        words = seen.split()
        if words[:2] != [str(W), str(H)]:
            return f"the window is {words[0]}x{words[1]}, not {W}x{H}"
        top, bottom, left, middle = words[2:]
        if not (dark(top) and dark(bottom)) or dark(middle):
            return f"a frame for another size: top {top}, bottom {bottom}, middle {middle}"
        return None
    finally:
        game.terminate()
        game.wait(timeout=30)


def main():
    for tool in ("Xvfb", "openbox", "xdotool", "xwd", "convert"):
        if not shutil.which(tool):
            print(f"{tool} is missing: run tools/setup-debian.sh")
            return 77
    tmp = tempfile.mkdtemp(prefix="quiz_x11_")
    server, wm, env = start_x(tmp)
    try:
        # The window manager is up once it has claimed the screen.
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and "window id" not in x(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env):
            pass
        failures = [f"try {n}: {why}" for n in range(TRIES) if (why := one_try(env, tmp, n))]
        for failure in failures:
            print(failure)
        print(f"{TRIES - len(failures)} passed, {len(failures)} failed")
        return 1 if failures else 0
    finally:
        wm.terminate()
        server.terminate()
        wm.wait()
        server.wait()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
