#!/usr/bin/env python3
"""Checks what the stand-in generator drew from others' work.

    python3 tools/check_third_party.py detail ASSETS
        Every emoji-based quiz picture, category picture and thumbnail is drawn at each size
        from vectors: its @4x file loses more detail in a round trip through its 1x size than
        its @2x file does (at least MIN_GAIN times as much), which a picture enlarged from a
        small bitmap cannot, having nothing finer to lose.
    python3 tools/check_third_party.py licences LICENCE_DIR README
        The generated list names every third-party work the generator copies or draws with,
        each with its licence file, and the README's short list names the same works.
"""
import concurrent.futures
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate_assets as gen  # noqa: E402

MIN_GAIN = 1.05


# Where the emoji lies, as fractions of the picture (left, top, width, height): the card's frame
# and the labels are drawn from vectors either way, and would hide what the emoji lacks.
EMOJI_AREA = {"card": (0.2, 0.15, 0.6, 0.7), "category": (0.25, 0.06, 0.5, 0.44), "thumbnail": (0.25, 0.06, 0.5, 0.38)}


def round_trip_loss(path, w, h, area):
    """Mean absolute difference, over the emoji's area, between a file and itself brought
    down to w x h and back."""
    size = gen.identify_size(path)
    x, y, cw, ch = (round(f * size[i % 2]) for i, f in enumerate(area))
    done = subprocess.run([gen.CONVERT, path, "-background", "white", "-flatten", "(", "+clone", "-resize",
                           f"{w}x{h}!", "-resize", f"{size[0]}x{size[1]}!", ")", "-compose", "difference",
                           "-composite", "-crop", f"{cw}x{ch}+{x}+{y}", "+repage", "-format", "%[fx:mean]", "info:"],
                          capture_output=True, text=True)
    return float(done.stdout)


def detail(assets):
    rows = [r for r in gen.file_rows(gen.read_manifest()) if r["scale"] == 1 and gen.uses_emoji(r)]

    def gain(row):
        losses = [round_trip_loss(os.path.join(assets, gen.variant_name(row["name"], k)), row["width"], row["height"],
                                  EMOJI_AREA[row["role"]]) for k in (2, 4)]
        return row["name"], losses[1] / losses[0] if losses[0] > 0 else 0.0

    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 4) as pool:
        gains = list(pool.map(gain, rows))
    weak = [(name, g) for name, g in gains if g < MIN_GAIN]
    if os.environ.get("SHOW_GAINS"):
        print(" ".join(f"{g:.2f}" for _, g in sorted(gains, key=lambda x: x[1])))
    for name, g in weak:
        print(f"FAIL {name}: @4x loses only x{g:.3f} the detail of @2x, not x{MIN_GAIN}")
    print(f"{len(gains) - len(weak)} passed, {len(weak)} failed")
    return 1 if weak or not gains else 0


def licences(folder, readme):
    listed = open(os.path.join(folder, gen.LICENCE_LIST), encoding="utf-8").read()
    works = gen.third_party(gen.read_manifest(), gen.EMOJI_VECTOR if "Noto Emoji (SVG)" in listed else gen.EMOJI_BITMAP)
    faults = []
    # Every font the generator copies or draws with, and the emoji art.
    used = {r["text"] for r in gen.read_manifest() if r["kind"] == "font"}
    used |= set(gen.DRAWING_FONTS)
    for path in sorted(used):
        if os.path.basename(path) + ":" not in listed:
            faults.append(f"{path} is not in {gen.LICENCE_LIST}")
    if "Noto Emoji" not in listed and "NotoColorEmoji" not in listed:
        faults.append("the emoji art is not in the list")
    for title, _, _, _ in works:
        copy = re.search(rf"- {re.escape(title)}:.*Licence: (\S+)", listed)
        if not copy:
            faults.append(f"{title} is not in the list")
        elif os.path.getsize(os.path.join(folder, copy.group(1))) < 200:
            faults.append(f"{title}'s licence file {copy.group(1)} is empty or missing")
    text = open(readme, encoding="utf-8").read()
    for title, _, _, _ in works:
        if title not in text:
            faults.append(f"the README's list lacks {title}")
    for fault in faults:
        print("FAIL", fault)
    print(f"{len(works) - len(faults) if len(faults) < len(works) else 0} passed, {len(faults)} failed")
    return 1 if faults else 0


def main():
    gen.CONVERT = gen.find_convert()
    if sys.argv[1] == "detail":
        return detail(sys.argv[2])
    return licences(sys.argv[2], sys.argv[3])


if __name__ == "__main__":
    sys.exit(main())
