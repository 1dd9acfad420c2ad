#!/usr/bin/env python3
"""Checks the generator's voices and sounds.

    check_sounds.py phonemes        every French voice is said with French phonemes
    check_sounds.py rates ASSETS    every sound the generator wrote is at the mixer's rate

Exits 77 (skipped) when espeak-ng is missing, or when ASSETS holds no sound written by the
generator's current recipe.
"""

import concurrent.futures
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate_assets  # noqa: E402

SKIP = 77


def phoneme_trace(text, lang):
    """What espeak-ng says for text, as the generator has it said, in espeak-ng's mnemonics."""
    args, said = generate_assets.espeak_command(text, lang)
    done = subprocess.run(args + ["-q", "-x"], input=said, stdout=subprocess.PIPE, check=True)
    return " ".join(done.stdout.decode("utf-8").split())


def check_phonemes():
    if not shutil.which("espeak-ng"):
        print("check_sounds: espeak-ng is missing; skipped")
        return SKIP
    french = sorted({text for row in generate_assets.read_manifest() if row["role"] == "voice"
                     for text, lang in generate_assets.spoken_parts(row) if lang == "fr"})
    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        traces = dict(zip(french, pool.map(lambda text: phoneme_trace(text, "fr"), french)))
    # espeak-ng marks a switch to another language's phonemes as "(en)".
    faults = [f"{text!r} switches language: {trace}" for text, trace in traces.items()
              if re.search(r"\([a-z-]+\)", trace)]
    if not traces.get("Vis", "").endswith("s"):
        faults.append(f"'Vis' is said {traces.get('Vis')!r}, without its final s")
    # A pronunciation mends a word some voice says, and espeak-ng takes its phonemes as given.
    words = {word.lower() for text in french for word in re.findall(r"\w+", text)}
    for word, phonemes in generate_assets.PRONUNCIATIONS.items():
        if word not in words:
            faults.append(f"pronunciation of {word!r} mends no French voice")
        elif phoneme_trace(word, "fr") != phonemes:
            faults.append(f"{word!r} is said {phoneme_trace(word, 'fr')!r}, not {phonemes!r}")
    for fault in faults:
        print("FAIL " + fault)
    print(f"check_sounds: {len(traces)} French texts, {len(faults)} faults")
    return 1 if faults else 0


MP3_RATES = {3: (44100, 48000, 32000), 2: (22050, 24000, 16000), 0: (11025, 12000, 8000)}


def mp3_rate(path):
    """The sample rate in an MP3's first frame header, after any ID3v2 tag."""
    with open(path, "rb") as f:
        data = f.read(1 << 16)
    start = 0
    if data[:3] == b"ID3":
        start = 10 + ((data[6] & 0x7F) << 21 | (data[7] & 0x7F) << 14 | (data[8] & 0x7F) << 7 | data[9] & 0x7F)
    for i in range(start, len(data) - 3):
        if data[i] == 0xFF and data[i + 1] & 0xE0 == 0xE0:
            version, index = data[i + 1] >> 3 & 3, data[i + 2] >> 2 & 3
            if version in MP3_RATES and index < 3:
                return MP3_RATES[version][index]
    raise ValueError(f"{path}: no MP3 frame header")


def check_rates(assets):
    record = generate_assets.read_record(assets)
    checked, faults = 0, []
    for row in generate_assets.file_rows(generate_assets.read_manifest()):
        if row["kind"] not in ("sound", "stream"):
            continue
        path = os.path.join(assets, row["name"])
        mine = record.get(row["name"])
        try:
            st = os.stat(path)
        except FileNotFoundError:
            continue  # check_assets.sh reports missing files
        # Only files the current recipe wrote: real sounds dropped in may have any rate.
        if mine != (generate_assets.fingerprint(row), st.st_size, st.st_mtime_ns):
            continue
        checked += 1
        try:
            rate = mp3_rate(path)
        except (ValueError, OSError) as error:
            faults.append(str(error))
            continue
        if rate != generate_assets.RATE:
            faults.append(f"{row['name']}: {rate} Hz, not {generate_assets.RATE}")
    for fault in faults:
        print("FAIL " + fault)
    print(f"check_sounds: {checked} generated sounds, {len(faults)} faults")
    if not checked:
        return SKIP
    return 1 if faults else 0


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "phonemes":
        return check_phonemes()
    if len(sys.argv) == 3 and sys.argv[1] == "rates":
        return check_rates(os.path.abspath(sys.argv[2]))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
