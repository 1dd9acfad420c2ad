#!/usr/bin/env python3
"""Draws the launcher icon, the stand-in mascot, at each icon size (the game's window shows
the 256-pixel one, which the asset generator writes as images/app_icon.png).

Each size is drawn from the mascot's vector recipe at that size, so small icons
stay sharp and large ones are not a blown-up small picture. Writes
<out>/<N>x<N>/apps/<name>.png, the hicolor theme's layout.

    python3 tools/make_icons.py --out DIR --name ID [--sizes 48 64 128 256]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate_assets  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="icon theme folder to fill (e.g. build/icons/hicolor)")
    parser.add_argument("--name", required=True, help="icon name, the application's id")
    parser.add_argument("--sizes", type=int, nargs="+", default=[48, 64, 128, 256])
    args = parser.parse_args()

    convert = generate_assets.find_convert()
    if not convert:
        print("make_icons: missing convert; apt-get install imagemagick", file=sys.stderr)
        return 1
    generate_assets.init_worker(convert)
    for size in args.sizes:
        folder = os.path.join(args.out, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        final = os.path.join(folder, f"{args.name}.png")
        partial = os.path.join(folder, f".tmp{os.getpid()}_{args.name}.png")  # never a half icon
        generate_assets.im(generate_assets.icon_drawing(size) + [partial])
        drawn = generate_assets.identify_size(partial)
        if drawn != [size, size]:
            os.remove(partial)
            print(f"make_icons: drew {drawn[0]}x{drawn[1]}, not {size}x{size}", file=sys.stderr)
            return 1
        os.replace(partial, final)
    return 0


if __name__ == "__main__":
    sys.exit(main())
