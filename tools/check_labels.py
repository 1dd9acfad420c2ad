#!/usr/bin/env python3
"""Checks the labels baked into the grid thumbnails and category pictures.

Each label is drawn alone, with the generator's own arguments, at every scale. Its
text size is measured from the ink: the drawn width of its widest line against that
line's width at a known point size. Within one kind of label at one scale, every
size must be at least MIN_SHARE of the largest, and no ink may touch the box's edge
(a label cut off there).

    python3 tools/check_labels.py
"""

import concurrent.futures
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate_assets as gen  # noqa: E402

MIN_SHARE = 0.8
REFERENCE_POINTS = 100


def ink(args):
    """(width, height, left, top) of the ink of the image args make."""
    out = gen.run([gen.CONVERT, "-respect-parentheses"] + args + ["-trim", "-format", "%w %h %X %Y", "info:"])
    return [int(v) for v in out.decode().replace("+", " ").split()]


def measure(label):
    """The drawn point size of one label and its fault, if any."""
    text, key, fill, stroke = label
    _, drawn = gen.label_layout(key)
    _, font, w, h = key
    h += 2 * gen.label_pad(key)
    width, height, left, top = ink(gen.label_image(text, key, fill, stroke))
    widest = max(ink(["-background", "none", "-fill", "black", "-font", font, "-pointsize", str(REFERENCE_POINTS),
                      "label:" + gen.label_text(line)])[0] for line in drawn[text].split("\n"))
    fault = None
    if left <= 0 or top <= 0 or left + width >= w or top + height >= h:
        fault = f"touches the edge of its {w}x{h} box"
    return width / widest * REFERENCE_POINTS, fault


def main():
    gen.CONVERT = gen.find_convert()
    labels = {}  # (role, kind of label, scale) -> [(text, key, fill, stroke)]
    for row in gen.file_rows(gen.read_manifest()):
        if row["role"] in gen.LABELLED:
            for number, (text, key, fill, stroke, _) in enumerate(gen.category_labels(row)):
                labels.setdefault((row["role"], number, row["scale"]), []).append((text, key, fill, stroke))
    failed = False
    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        for (role, number, scale), group in sorted(labels.items()):
            sizes = list(pool.map(measure, group))
            largest = max(size for size, _ in sizes)
            for (text, key, _, _), (size, fault) in zip(group, sizes):
                where = f"{role} label {number} at {scale}x, {text!r}"
                if size < MIN_SHARE * largest:
                    print(f"FAIL {where}: drawn at {size:.1f} points, the largest at {largest:.1f}")
                    failed = True
                if fault:
                    print(f"FAIL {where}: {fault}")
                    failed = True
            print(f"{role} label {number} at {scale}x: {len(group)} labels, "
                  f"{min(s for s, _ in sizes):.1f} to {largest:.1f} points")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
