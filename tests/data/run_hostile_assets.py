#!/usr/bin/env python3
"""Small files that would decode huge, put in place of the start screen's mascot and of the
sound it loads, on the SDL backend with no display and no sound card: each is refused with one
line and the game's peak memory stays near that of a run with the real files. A real PNG and a
real MP3 in the same places are still used.

    run_hostile_assets.py FRENCH_QUIZ ASSETS_DIR
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

EXE, ASSETS = sys.argv[1], os.path.abspath(sys.argv[2])
PICTURES = ["images/start_guy.png", "images/start_guy@2x.png", "images/start_guy@4x.png"]
SOUND = "audio/audio_appear.mp3"
# What a refused file may add to the peak: a decoded one adds hundreds of MiB.
SLACK_KB = 32 * 1024


def png(w, h):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    rows = b"".join(b"\0" + bytes((x * 7 + y) % 256 for x in range(w * 3)) for y in range(h))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def jpeg_behind_segments(w, h, segments):
    be16 = lambda v: struct.pack(">H", v)
    body = b"\xff\xd8" + b"\xff\xe0" + be16(16) + b"JFIF\0\1\1\0\0\1\0\1\0\0"
    body += (b"\xff\xfe" + be16(3) + b"x") * segments
    body += b"\xff\xdb" + be16(67) + b"\0" + b"\1" * 64
    body += b"\xff\xc2" + be16(11) + b"\x08" + be16(h) + be16(w) + b"\x01\x01\x11\x00"
    return body + b"\xff\xda" + be16(8) + b"\x01\x01\x00\x00\x00\x00" + b"\0" * 1000 + b"\xff\xd9"


def gif_lying():
    # The logical screen says 1x1; the one image says 30000x30000.
    return (b"GIF89a" + struct.pack("<HHBBB", 1, 1, 0, 0, 0)
            + b"," + struct.pack("<HHHHB", 0, 0, 30000, 30000, 0) + b"\x02\x02\x4c\x01\x00;")


def mp3_frames(seconds, kbps_index, kbps):
    frame = bytes([0xFF, 0xFB, kbps_index << 4, 0xC0])
    frame += b"\0" * (144 * kbps * 1000 // 44100 - 4)
    return frame * int(seconds * 44100 / 1152)


def sox_ogg(tmp, seconds):
    path = os.path.join(tmp, f"{seconds}.ogg")
    subprocess.run(["sox", "-n", "-r", "8000", "-c", "1", "-C", "-1", path,
                    "synth", str(seconds), "sine", "440", "vol", "0.1"], check=True)
    with open(path, "rb") as f:
        return f.read()


def chained_ogg(tmp):
    """A 1 s Ogg Vorbis stream, then a 5 min one: only the first link's length is in its head."""
    return sox_ogg(tmp, 1) + sox_ogg(tmp, 300)


def real_mp3(tmp):
    wav = os.path.join(tmp, "two.wav")
    with wave.open(wav, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(44100)
        f.writeframes(b"".join(struct.pack("<h", (i * 97) % 2000 - 1000) for i in range(88200)))
    out = os.path.join(tmp, "two.mp3")
    subprocess.run(["lame", "--quiet", "-b", "64", wav, out], check=True)
    with open(out, "rb") as f:
        return f.read()


def assets_copy(root):
    """A tree of links to the real assets, whose files a case can replace one by one."""
    for folder, _, files in os.walk(ASSETS):
        rel = os.path.relpath(folder, ASSETS)
        os.makedirs(os.path.join(root, rel), exist_ok=True)
        for name in files:
            os.symlink(os.path.join(folder, name), os.path.join(root, rel, name))


def play(root, tmp, replaced):
    for name, data in replaced.items():
        path = os.path.join(root, name)
        os.remove(path)
        with open(path, "wb") as f:
            f.write(data)
    script = os.path.join(tmp, "script")
    with open(script, "w") as f:
        f.write("wait 1000\nscreenshot %s\n" % os.path.join(tmp, "shot.png"))
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    with open(os.path.join(tmp, "err"), "w+") as err:
        child = subprocess.Popen([EXE, "--script", script, "--assets", root, "--seed", "1",
                                  "--data-dir", os.path.join(tmp, "docs")],
                                 stdout=subprocess.DEVNULL, stderr=err, env=env)
        _, status, usage = os.wait4(child.pid, 0)
        err.seek(0)
        lines = [line for line in err.read().splitlines() if not line.startswith("ALSA lib")]
    for name in replaced:
        os.remove(os.path.join(root, name))
        os.symlink(os.path.join(ASSETS, name), os.path.join(root, name))
    return os.waitstatus_to_exitcode(status), usage.ru_maxrss, lines


def main():
    if not shutil.which("sox") or not shutil.which("lame"):
        print("sox or lame is missing")
        return 77
    tmp = tempfile.mkdtemp(prefix="quiz_hostile_")
    try:
        root = os.path.join(tmp, "assets")
        assets_copy(root)
        rc, base_kb, lines = play(root, tmp, {})
        if rc != 0 or lines:
            print("the real assets did not play cleanly:", rc, lines)
            return 1
        pictures = {
            "gif whose image is larger than its screen": gif_lying(),
            "jpeg whose frame header stands behind 1,001 segments": jpeg_behind_segments(16000, 16000, 1001),
            "lossless webp": b"RIFF" + struct.pack("<I", 10000) + b"WEBPVP8L" + b"\x2f" + b"\0" * 9990,
            "tiff": b"II*\0" + struct.pack("<I", 8) + b"\0" * 10000,
        }
        sounds = {
            "flac named .mp3": b"fLaC\0\0\0\x22" + b"\0" * 5000,
            "chained ogg of 1 s then 5 min": chained_ogg(tmp),
            "mp3 of 320 kbit/s frames then 580 s of 32":
                mp3_frames(1, 14, 320) + mp3_frames(580, 1, 32),
        }
        # Each case: the files it replaces, and the name its one line must carry.
        hostile = [(what, {name: data for name in PICTURES}, "start_guy") for what, data in pictures.items()]
        hostile += [(what, {SOUND: data}, "audio_appear") for what, data in sounds.items()]
        failures = []
        for what, replaced, file in hostile:
            rc, kb, lines = play(root, tmp, replaced)
            named = [line for line in lines if file in line]
            if rc != 0 or len(named) != 1 or kb > base_kb + SLACK_KB:
                failures.append(f"{what}: exit {rc}, peak {kb} KiB against {base_kb}, lines {lines}")
        # Real files of the formats the game uses, at the sizes the game's own have.
        for what, replaced in {"a real 744x456 PNG": {name: png(744, 456) for name in PICTURES},
                               "a real 2 s MP3": {SOUND: real_mp3(tmp)}}.items():
            rc, kb, lines = play(root, tmp, replaced)
            if rc != 0 or lines:
                failures.append(f"{what} was not used: exit {rc}, lines {lines}")
        for failure in failures:
            print(failure)
        print(f"{len(hostile) + 2 - len(failures)} passed, {len(failures)} failed")
        return 1 if failures else 0
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
