#!/usr/bin/env python3
"""Writes one PNG of every quiz picture with its word printed beneath it on the sheet.

The pictures carry no words; the sheet does, so a person can check at a glance that
each picture shows its word. One row per category, in the manifest's order. Each
picture is its @2x file, as a 960 by 640 window draws it.

    python3 tools/contact_sheet.py --assets assets --out contact_sheet.png
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate_assets  # noqa: E402

SCALE = 2


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True, help="assets root holding images/")
    parser.add_argument("--out", required=True, help="PNG to write")
    args = parser.parse_args()

    rows = [row for row in generate_assets.read_manifest() if row["role"] == "card"]
    montage = os.path.join(os.path.dirname(generate_assets.find_convert() or "/usr/bin/convert"), "montage")
    cmd = [montage, "-background", "#dde3ea", "-fill", "#1b1b1b", "-font", generate_assets.FONT_BOLD,
           "-pointsize", "24"]
    missing = []
    for row in rows:
        path = os.path.join(args.assets, generate_assets.variant_name(row["name"], SCALE))
        if not os.path.exists(path):
            path = os.path.join(args.assets, row["name"])  # real art may come without variants
        if not os.path.exists(path):
            missing.append(row["name"])
            continue
        word = row["text"] if not row["gloss"] else f"{row['text']} ({row['gloss']})"
        cmd += ["-label", generate_assets.label_text(word), path]
    if missing:
        print(f"contact_sheet: missing {', '.join(missing)}", file=sys.stderr)
        return 1
    # Every tile at the variant's size, so a plain file that stands in for it is enlarged.
    width, height = rows[0]["width"] * SCALE, rows[0]["height"] * SCALE
    cmd += ["-tile", "10x", "-geometry", f"{width}x{height}+6+6", args.out]
    generate_assets.run(cmd)
    print(f"contact_sheet: {len(rows)} pictures in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
