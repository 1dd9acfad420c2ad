#!/usr/bin/env python3
"""Writes stand-in pictures, voices, sounds and fonts for the game.

Every file of tools/asset_manifest.tsv that is missing under the assets root is
made from Debian tools (ImageMagick, rsvg-convert, espeak-ng, lame, sox) and recorded in
<out>/.generated. A file that is not recorded there, or that changed after it
was written, is somebody's real art and is never touched. A recorded file whose
recipe changed (GENERATOR_VERSION, ROLE_VERSION or its manifest row) is
rewritten.

    python3 tools/generate_assets.py --out assets [--jobs N] [--force]
"""

import argparse
import fcntl
import hashlib
import math
import multiprocessing
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import picture_drawings  # noqa: E402

GENERATOR_VERSION = 2
# Raise one role's number to rewrite only the files of that role.
ROLE_VERSION = {"card": 2}

HERE = os.path.dirname(os.path.abspath(__file__))
MANIFEST = os.path.join(HERE, "asset_manifest.tsv")
RECORD = ".generated"
COLUMNS = ["name", "kind", "width", "height", "role", "lang", "key", "text", "gloss"]

FONT_DIRS = "/usr/share/fonts/truetype"
FONT_BOLD = FONT_DIRS + "/lato/Lato-Bold.ttf"
FONT_REGULAR = FONT_DIRS + "/lato/Lato-Regular.ttf"
FONT_ROUND = FONT_DIRS + "/comfortaa/Comfortaa-Bold.ttf"
FONT_SYMBOL = FONT_DIRS + "/dejavu/DejaVuSans-Bold.ttf"
EMOJI_FONT_FILE = FONT_DIRS + "/noto/NotoColorEmoji.ttf"

TOOLS = {"convert": "imagemagick", "espeak-ng": "espeak-ng", "lame": "lame", "sox": "sox",
         "rsvg-convert": "librsvg2-bin"}


# ---------------------------------------------------------------- manifest and record


def read_manifest(path=MANIFEST):
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#") or line.startswith("name\t"):
                continue
            cells = line.split("\t")
            if len(cells) != len(COLUMNS):
                sys.exit(f"{path}:{number}: expected {len(COLUMNS)} cells, got {len(cells)}")
            row = {c: ("" if v == "-" else v) for c, v in zip(COLUMNS, cells)}
            row["width"] = int(row["width"] or 0)
            row["height"] = int(row["height"] or 0)
            rows.append(row)
    return rows


def fingerprint(row):
    recipe = [str(GENERATOR_VERSION), str(ROLE_VERSION.get(row["role"], 1))]
    recipe += [str(row[c]) for c in COLUMNS]
    return hashlib.sha1("\t".join(recipe).encode("utf-8")).hexdigest()[:16]


def read_record(out):
    """name -> (fingerprint, size, mtime_ns); later lines win (the file is appended to)."""
    record = {}
    try:
        with open(os.path.join(out, RECORD), encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError:
        return record
    for line in lines:
        cells = line.split("\t")
        try:
            record[cells[0]] = (cells[1], int(cells[2]), int(cells[3]))
        except (IndexError, ValueError):
            pass  # a line cut short by a run that died; its file is redone or left as real art
    return record


def write_record(out, record):
    path = os.path.join(out, RECORD)
    partial = f"{path}.{os.getpid()}"
    with open(partial, "w", encoding="utf-8") as f:
        for name in sorted(record):
            fp, size, mtime = record[name]
            f.write(f"{name}\t{fp}\t{size}\t{mtime}\n")
    os.replace(partial, path)


def plan(rows, out, record, force):
    """Rows to write now, and names whose record must go because real art replaced them."""
    todo, disowned = [], []
    for row in rows:
        path = os.path.join(out, row["name"])
        try:
            st = os.stat(path)
        except FileNotFoundError:
            todo.append(row)
            continue
        mine = record.get(row["name"])
        if mine is None:
            continue  # real art
        if mine[0] in ("pending", "failed"):
            todo.append(row)  # claimed by a run that did not finish it
            continue
        if (st.st_size, st.st_mtime_ns) != mine[1:]:
            disowned.append(row["name"])  # replaced since we wrote it
            continue
        if force or mine[0] != fingerprint(row):
            todo.append(row)
    return todo, disowned


# ---------------------------------------------------------------- running tools


def run(args, **kw):
    done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)
    if done.returncode != 0:
        raise RuntimeError(f"{args[0]} failed ({done.returncode}): {done.stderr.decode(errors='replace')[-400:]}")
    return done.stdout


def find_convert():
    # /usr/local/bin may hold a wrapper of its own; the Debian binary is the one we want.
    for candidate in ("/usr/bin/convert", shutil.which("convert")):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    return None


def missing_tools():
    lacking = [tool for tool in TOOLS if tool != "convert" and not shutil.which(tool)]
    if not find_convert():
        lacking.append("convert")
    return lacking


CONVERT = None


def identify_size(path):
    tool = os.path.join(os.path.dirname(CONVERT), "identify")
    return [int(v) for v in run([tool if os.access(tool, os.X_OK) else "identify", "-format", "%w %h", path + "[0]"]).split()]


def im(args):
    # Settings made inside parentheses stay there, so one text's colours do not leak into the next.
    # The last argument is the output file: 8 bits a channel, no timestamps, so runs repeat exactly.
    run([CONVERT, "-respect-parentheses"] + args[:-1] + ["-strip", "-depth", "8", args[-1]])


# ---------------------------------------------------------------- colours and glyphs

CATEGORY_COLOUR = {
    "animals": "#e8833a", "moreAnimals": "#c0663b", "school": "#3b82f6", "outdoors": "#2f9e44",
    "tools": "#7c5cd6", "transportation": "#e03131", "vegetables": "#5c940d", "positions": "#1098ad",
    "movement": "#f08c00", "music": "#d6336c", "shapes": "#4263eb", "sports": "#0b7285",
}

EMOJI = {
    "animals": "🐆", "moreAnimals": "🐧", "school": "🎒", "outdoors": "🌳", "tools": "🔨",
    "transportation": "🚌", "vegetables": "🥕", "positions": "📦", "movement": "🏃", "music": "🎸",
    "shapes": "🔷", "sports": "⚽",
    "animals_bat": "🦇", "animals_crab": "🦀", "animals_eagle": "🦅", "animals_iguana": "🦎",
    "animals_jaguar": "🐆", "animals_rat": "🐀", "animals_rhino": "🦏",
    "animals_shark": "🦈", "animals_squirrel": "🐿️",
    "moreAnimals_camel": "🐫", "moreAnimals_deer": "🦌", "moreAnimals_goat": "🐐",
    "moreAnimals_gorilla": "🦍", "moreAnimals_otter": "🦦", "moreAnimals_rooster": "🐓",
    "moreAnimals_seal": "🦭", "moreAnimals_snake": "🐍", "moreAnimals_penguin": "🐧",
    "moreAnimals_tiger": "🐅",
    "school_backpack": "🎒", "school_crayons": "🖍️", "school_glue": "🧴",
    "school_books": "📚", "school_playground": "🛝", "school_scissors": "✂️", "school_pen": "🖊️",
    "school_teacher": "🧑‍🏫", "school_paper": "📄",
    "outdoors_beach": "🏖️", "outdoors_flowers": "💐", "outdoors_grass": "🌱",
    "outdoors_leaves": "🍂", "outdoors_mountain": "⛰️", "outdoors_stream": "🏞️",
    "outdoors_tree": "🌳",
    "tools_axe": "🪓", "tools_hammer": "🔨", "tools_saw": "🪚",
    "tools_screwdriver": "🪛", "tools_wrench": "🔧",
    "transportation_airplane": "✈️", "transportation_boat": "⛵", "transportation_bus": "🚌",
    "transportation_car": "🚗", "transportation_crane": "🏗️", "transportation_helicopter": "🚁",
    "transportation_rocket": "🚀", "transportation_tractor": "🚜", "transportation_train": "🚆",
    "transportation_truck": "🚚",
    "vegetables_broccoli": "🥦", "vegetables_carrots": "🥕", "vegetables_corn": "🌽",
    "vegetables_lettuce": "🥬", "vegetables_mushroom": "🍄", "vegetables_peas": "🫛",
    "vegetables_potatoes": "🥔", "vegetables_tomatoes": "🍅",
    "movement_crawling": "👶", "movement_dancing": "💃",
    "movement_hitting": "🥊", "movement_jumping": "🦘",
    "movement_running": "🏃", "movement_walking": "🚶",
    "movement_working": "👷",
    "music_drums": "🥁", "music_flute": "🪈", "music_guitar": "🎸", "music_microphone": "🎤",
    "music_piano": "🎹", "music_trumpet": "🎺", "music_violin": "🎻",
    "sports_baseball": "⚾", "sports_basketball": "🏀", "sports_bike": "🚲", "sports_football": "🏈",
    "sports_hockeystick": "🏒", "sports_iceskate": "⛸️", "sports_skateboard": "🛹",
    "sports_snowboard": "🏂", "sports_soccerball": "⚽",
}


def stem_and_key(name):
    """("animals", "bat") for images/img_animals_bat.png."""
    base = os.path.splitext(os.path.basename(name))[0]
    if base.startswith("img_"):
        base = base[4:]
    stem, _, key = base.partition("_")
    return stem, key


def label_text(text):
    # label: reads a file for a leading '@' and expands '%' escapes.
    text = text.replace("%", "%%")
    return "\\" + text if text.startswith("@") else text


def text_box(text, font, w, h, fill, pointsize=None, stroke=None):
    args = ["(", "-background", "none", "-fill", fill, "-font", font, "-gravity", "center"]
    stroke = stroke or ("none", 1)
    args += ["-stroke", stroke[0], "-strokewidth", str(stroke[1])]
    if pointsize:
        args += ["-pointsize", str(pointsize)]
    args += ["-size", f"{w}x{h}", "label:" + label_text(text), ")"]
    return args


def emoji_image(char, w, h, tmp):
    """A trimmed colour emoji fitted into w by h, or None where it cannot be drawn."""
    if not char or not os.path.exists(EMOJI_FONT_FILE):
        return None
    path = os.path.join(tmp, "emoji.png")
    try:
        im(["-background", "none", f'pango:<span font="Noto Color Emoji 96">{char}</span>',
            "-trim", "+repage", "-resize", f"{w}x{h}", path])
        size = identify_size(path)
        if size[0] < 8 or size[1] < 8:
            return None
    except (RuntimeError, OSError, ValueError, IndexError):
        return None
    return path


def polygon(points):
    return "polygon " + " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def regular_polygon(cx, cy, r, n, turn=-90.0):
    return [(cx + r * math.cos(math.radians(turn + 360.0 * i / n)),
             cy + r * math.sin(math.radians(turn + 360.0 * i / n))) for i in range(n)]


def star_points(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.radians(-90 + 36 * i)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def triangle(cx, cy, size, pointing):
    d = 1 if pointing == "right" else -1
    return [(cx - d * size * 0.45, cy - size * 0.6), (cx + d * size * 0.6, cy), (cx - d * size * 0.45, cy + size * 0.6)]


# ---------------------------------------------------------------- drawn pictures


def shape_drawing(key, cx, cy, r, colour):
    """Draw commands for a geometric shape centred at (cx, cy), about r in radius."""
    dark = "#1f2d5a"
    base = ["-fill", colour, "-stroke", dark, "-strokewidth", "2"]
    if key in ("hexagon", "octagon", "pentagon"):
        n = {"hexagon": 6, "octagon": 8, "pentagon": 5}[key]
        return base + ["-draw", polygon(regular_polygon(cx, cy, r, n, -90 if n != 8 else -67.5))]
    if key == "rhombus":
        return base + ["-draw", polygon([(cx, cy - r), (cx + r * 0.8, cy), (cx, cy + r), (cx - r * 0.8, cy)])]
    if key == "parallelogram":
        return base + ["-draw", polygon([(cx - r * 1.3, cy + r * 0.7), (cx - r * 0.6, cy - r * 0.7),
                                         (cx + r * 1.3, cy - r * 0.7), (cx + r * 0.6, cy + r * 0.7)])]
    if key == "trapezoid":
        return base + ["-draw", polygon([(cx - r * 1.2, cy + r * 0.7), (cx - r * 0.6, cy - r * 0.7),
                                         (cx + r * 0.6, cy - r * 0.7), (cx + r * 1.2, cy + r * 0.7)])]
    if key == "sphere":
        return base + ["-draw", f"circle {cx},{cy} {cx + r},{cy}", "-stroke", "none", "-fill", "#ffffff80",
                       "-draw", f"ellipse {cx - r * 0.35},{cy - r * 0.35} {r * 0.3},{r * 0.2} 0,360"]
    if key == "cube":
        s, o = r * 1.2, r * 0.45
        x0, y0 = cx - s / 2 - o / 2, cy - s / 2 + o / 2
        return base + ["-draw", f"rectangle {x0},{y0} {x0 + s},{y0 + s}",
                       "-fill", "#ffffff60", "-draw", polygon([(x0, y0), (x0 + o, y0 - o), (x0 + s + o, y0 - o), (x0 + s, y0)]),
                       "-fill", "#00000030", "-draw", polygon([(x0 + s, y0), (x0 + s + o, y0 - o), (x0 + s + o, y0 + s - o), (x0 + s, y0 + s)])]
    if key == "cylinder":
        w, h, e = r * 0.8, r * 1.5, r * 0.3
        top, bottom = cy - h / 2, cy + h / 2
        return base + ["-draw", f"ellipse {cx},{bottom} {w},{e} 0,180",
                       "-stroke", "none", "-draw", f"rectangle {cx - w},{top} {cx + w},{bottom}",
                       "-stroke", dark, "-draw", f"line {cx - w},{top} {cx - w},{bottom}",
                       "-draw", f"line {cx + w},{top} {cx + w},{bottom}",
                       "-fill", "#ffffff70", "-draw", f"ellipse {cx},{top} {w},{e} 0,360"]
    if key == "pyramid":
        apex, left, right, front = (cx, cy - r), (cx - r * 1.1, cy + r * 0.7), (cx + r * 1.1, cy + r * 0.7), (cx + r * 0.25, cy + r * 0.95)
        return base + ["-draw", polygon([apex, left, front]), "-fill", "#00000030", "-draw", polygon([apex, front, right])]
    return []


# ---------------------------------------------------------------- images


def drawing_image(key, w, h, tmp):
    """One of picture_drawings' SVG drawings rendered to fit w by h, or None when it has none."""
    svg = picture_drawings.draw(key)
    if svg is None:
        return None
    source, path = os.path.join(tmp, "drawing.svg"), os.path.join(tmp, "drawing.png")
    with open(source, "w", encoding="utf-8") as f:
        f.write(svg)
    run(["rsvg-convert", "--keep-aspect-ratio", "-w", str(w), "-h", str(h), "-o", path, source])
    return path


def make_card(row, path, tmp):
    """A quiz picture: the thing alone on a card, with no word, so the child recognises it."""
    w, h = row["width"], row["height"]
    stem, key = stem_and_key(row["name"])
    colour = CATEGORY_COLOUR.get(stem, "#3b82f6")
    args = ["-size", f"{w}x{h}", "xc:none", "-fill", "white", "-stroke", colour, "-strokewidth", "4",
            "-draw", f"roundrectangle 2,2 {w - 3},{h - 3} 14,14"]
    cx, cy, r = w / 2, h / 2, h / 2 - 16
    if stem == "shapes":
        im(args + shape_drawing(key, cx, cy, r, colour) + [path])
        return
    picture = drawing_image(f"{stem}_{key}", w - 20, h - 16, tmp) or emoji_image(
        EMOJI.get(f"{stem}_{key}"), w - 30, h - 18, tmp)
    if picture is None:
        raise RuntimeError(f"no drawing and no emoji for {stem}_{key} (is fonts-noto-color-emoji installed?)")
    im(args + [picture, "-gravity", "center", "-composite", path])


def make_category(row, path, tmp):
    """Category page picture and grid thumbnail: the category's emoji and name."""
    w, h = row["width"], row["height"]
    colour = CATEGORY_COLOUR.get(row["key"], "#3b82f6")
    small = w < 100
    radius = 8 if small else 22
    args = ["-size", f"{w}x{h}", "xc:none", "-fill", colour, "-stroke", "white",
            "-strokewidth", "2" if small else "5", "-draw", f"roundrectangle 1,1 {w - 2},{h - 2} {radius},{radius}",
            "-stroke", "none", "-fill", "#ffffff33", "-draw", f"roundrectangle 6,6 {w - 7},{h * 0.45} {radius},{radius}"]
    emoji = emoji_image(EMOJI.get(row["key"]), int(w * 0.62), int(h * (0.55 if small else 0.5)), tmp)
    if emoji:
        args += [emoji, "-gravity", "north", "-geometry", f"+0+{3 if small else 12}", "-composite"]
    if small:
        args += text_box(row["text"], FONT_BOLD, w - 6, int(h * 0.26), "white")
        args += ["-gravity", "south", "-geometry", "+0+2", "-composite"]
    else:
        args += text_box(row["text"], FONT_BOLD, w - 40, int(h * 0.2), "white", stroke=("#00000055", 1))
        args += ["-gravity", "south", "-geometry", f"+0+{int(h * 0.15)}", "-composite"]
        args += text_box(f"({row['gloss']})", FONT_REGULAR, w - 80, int(h * 0.12), "#ffffffdd")
        args += ["-gravity", "south", "-geometry", "+0+8", "-composite"]
    im(args + [path])


BACKGROUNDS = {
    # sky top, sky bottom, ground colour (or None), with sun
    "start": ("#5db8ff", "#d8f0ff", "#6cc04a", True),
    "menu": ("#7cc6ff", "#eaf7ff", "#7fcf5a", False),
    "quiz": ("#bfe3ff", "#fffbe8", "#9bd97a", False),
    "score": ("#8e5cf0", "#ffb3d9", None, False),
}


def make_background(row, path, tmp):
    w, h = row["width"], row["height"]
    top, bottom, ground, sun = BACKGROUNDS.get(row["text"], BACKGROUNDS["menu"])
    args = ["-size", f"{w}x{h}", f"gradient:{top}-{bottom}"]
    if sun:
        args += ["-fill", "#ffe066", "-draw", f"circle {w * 0.85},{h * 0.18} {w * 0.85 + 30},{h * 0.18}"]
    args += ["-fill", "#ffffffcc"]
    for x, y, s in ((0.18, 0.16, 1.0), (0.55, 0.1, 0.8), (0.75, 0.3, 0.6)):
        x, y = w * x, h * y
        args += ["-draw", f"ellipse {x},{y} {34 * s},{12 * s} 0,360",
                 "-draw", f"ellipse {x + 18 * s},{y - 8 * s} {20 * s},{12 * s} 0,360",
                 "-draw", f"ellipse {x - 16 * s},{y - 4 * s} {16 * s},{9 * s} 0,360"]
    if ground:
        args += ["-fill", ground, "-draw", f"ellipse {w * 0.25},{h * 1.05} {w * 0.45},{h * 0.22} 0,360",
                 "-fill", "#00000014", "-draw", f"ellipse {w * 0.8},{h * 1.08} {w * 0.45},{h * 0.2} 0,360",
                 "-fill", ground, "-draw", f"ellipse {w * 0.8},{h * 1.1} {w * 0.45},{h * 0.2} 0,360"]
    else:
        rnd = random.Random(row["name"])
        args += ["-fill", "#ffffff40"]
        for _ in range(40):
            x, y, s = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(4, 9)
            args += ["-draw", polygon(star_points(x, y, s, s * 0.45))]
    im(args + ["-quality", "90", path])


BUTTON_COLOUR = {
    "images/icon_back.png": "#f08c00", "images/icon_settings.png": "#5c7cfa",
    "images/icon_replay.png": "#1c7ed6", "images/icon_replay_english.png": "#e03131",
    "images/start_button.png": "#2f9e44", "images/start_alsoTry.png": "#ae3ec9",
    "images/congratulations_next.png": "#2f9e44",
}


def make_button(row, path, tmp):
    w, h = row["width"], row["height"]
    colour = BUTTON_COLOUR.get(row["name"], "#1c7ed6")
    radius = min(w, h) // 3
    args = ["-size", f"{w}x{h}", "xc:none", "-fill", "#00000040", "-draw", f"roundrectangle 1,2 {w - 1},{h - 1} {radius},{radius}",
            "-fill", colour, "-stroke", "white", "-strokewidth", "2" if min(w, h) < 40 else "3",
            "-draw", f"roundrectangle 1,1 {w - 2},{h - 3} {radius},{radius}",
            "-stroke", "none", "-fill", "#ffffff40", "-draw", f"roundrectangle 4,3 {w - 5},{h * 0.42} {radius},{radius}"]
    text = row["text"]
    if text in ("◀", "▶"):
        args += ["-fill", "white", "-draw", polygon(triangle(w / 2, h / 2 - 1, min(w, h) * 0.42, "left" if text == "◀" else "right"))]
    elif text == "⚙":
        args += text_box(text, FONT_SYMBOL, w - 4, h - 4, "white")
        args += ["-gravity", "center", "-composite"]
    elif text:
        args += text_box(text, FONT_BOLD, w - 8, int(h * 0.55), "white")
        args += ["-gravity", "center", "-geometry", "+0-1", "-composite"]
    im(args + [path])


def make_arrow(row, path, tmp):
    w, h = row["width"], row["height"]
    r = min(w, h) / 2 - 2
    pointing = "left" if row["text"] == "◀" else "right"
    im(["-size", f"{w}x{h}", "xc:none", "-fill", "#f59f00", "-stroke", "white", "-strokewidth", "3",
        "-draw", f"circle {w / 2},{h / 2} {w / 2 + r},{h / 2}", "-stroke", "none", "-fill", "white",
        "-draw", polygon(triangle(w / 2 + (2 if pointing == "right" else -2), h / 2, r * 0.9, pointing)), path])


def make_star(row, path, tmp):
    w, h = row["width"], row["height"]
    gold = row["role"] == "star_gold"
    fill, edge = ("#ffc83d", "#e08600") if gold else ("#ffffff", "#8a96a3")
    r = min(w, h) / 2 - max(1.0, w / 25)
    im(["-size", f"{w}x{h}", "xc:none", "-fill", fill, "-stroke", edge, "-strokewidth", f"{max(1.0, w / 22):.1f}",
        "-draw", polygon(star_points(w / 2, h / 2 + r * 0.08, r, r * 0.45)), path])


def make_mark(row, path, tmp):
    w, h = row["width"], row["height"]
    check = row["role"] == "mark_check"
    colour = "#2fb344" if check else "#e03131"
    cx, cy, s = w / 2, h / 2, min(w, h) * 0.32
    cap = "stroke-linecap round stroke-linejoin round "
    if check:
        strokes = ["-draw", cap + f"polyline {cx - s},{cy} {cx - s * 0.3},{cy + s * 0.7} {cx + s * 1.1},{cy - s * 0.8}"]
    else:
        strokes = ["-draw", cap + f"line {cx - s},{cy - s} {cx + s},{cy + s}",
                   "-draw", cap + f"line {cx + s},{cy - s} {cx - s},{cy + s}"]
    args = ["-size", f"{w}x{h}", "xc:none", "-fill", colour + "22", "-stroke", colour, "-strokewidth", "6",
            "-draw", f"roundrectangle 3,3 {w - 4},{h - 4} 14,14", "-fill", "none", "-stroke", "white", "-strokewidth", "22"]
    args += strokes + ["-stroke", colour, "-strokewidth", "14"] + strokes
    im(args + [path])


def mascot_drawing(x, y, w, h, body="#ffb703"):
    """A round friendly creature filling the box (x, y, w, h)."""
    cx, cy = x + w / 2, y + h * 0.55
    rx, ry = w * 0.42, h * 0.43
    eye_y, eye_dx, eye_r = cy - ry * 0.35, rx * 0.36, min(rx, ry) * 0.2
    cmds = ["-stroke", "#7a4b00", "-strokewidth", str(max(1, int(min(w, h) / 60) + 1)), "-fill", body,
            "-draw", f"ellipse {cx - rx * 0.95},{cy + ry * 0.1} {rx * 0.22},{ry * 0.14} 0,360",
            "-draw", f"ellipse {cx + rx * 0.95},{cy + ry * 0.1} {rx * 0.22},{ry * 0.14} 0,360",
            "-draw", f"ellipse {cx - rx * 0.4},{cy + ry * 0.95} {rx * 0.25},{ry * 0.09} 0,360",
            "-draw", f"ellipse {cx + rx * 0.4},{cy + ry * 0.95} {rx * 0.25},{ry * 0.09} 0,360",
            "-draw", f"ellipse {cx},{cy} {rx},{ry} 0,360",
            "-stroke", "none", "-fill", "#fff3c4", "-draw", f"ellipse {cx},{cy + ry * 0.35} {rx * 0.6},{ry * 0.45} 0,360"]
    for side in (-1, 1):
        ex = cx + side * eye_dx
        cmds += ["-fill", "white", "-stroke", "#333333", "-strokewidth", "1",
                 "-draw", f"ellipse {ex},{eye_y} {eye_r},{eye_r * 1.2} 0,360",
                 "-fill", "#222222", "-stroke", "none",
                 "-draw", f"circle {ex + eye_r * 0.2},{eye_y + eye_r * 0.2} {ex + eye_r * 0.2 + eye_r * 0.5},{eye_y + eye_r * 0.2}",
                 "-fill", "#ff8fa3", "-draw", f"ellipse {ex + side * eye_r * 0.9},{eye_y + eye_r * 2.2} {eye_r * 0.6},{eye_r * 0.35} 0,360"]
    mouth_w = rx * 0.35
    cmds += ["-fill", "none", "-stroke", "#7a2e00", "-strokewidth", str(max(2, int(min(w, h) / 40))),
             "-draw", f"arc {cx - mouth_w},{eye_y + eye_r * 0.8} {cx + mouth_w},{eye_y + eye_r * 3.2} 20,160"]
    return cmds


def make_mascot(row, path, tmp):
    w, h = row["width"], row["height"]
    im(["-size", f"{w}x{h}", "xc:none"] + mascot_drawing(2, 2, w - 4, h - 4) + [path])


def make_title(row, path, tmp):
    w, h = row["width"], row["height"]
    args = ["-size", f"{w}x{h}", "xc:none"]
    args += text_box(row["text"], FONT_ROUND, w - 8, h - 6, "#ff7a00", stroke=("white", 3))
    args += ["-gravity", "center", "-composite"]
    args += text_box(row["text"], FONT_ROUND, w - 8, h - 6, "#ff7a00")
    im(args + ["-gravity", "center", "-composite", path])


def make_flag(row, path, tmp):
    w, h = row["width"], row["height"]
    pole = max(3, w // 14)
    fx0, fx1, fy0, fy1 = pole + 2, w - 2, 4, int(h * 0.62)
    third = (fx1 - fx0) / 3
    im(["-size", f"{w}x{h}", "xc:none", "-fill", "#8a5a2b", "-draw", f"rectangle 1,1 {pole},{h - 1}",
        "-fill", "#0055a4", "-draw", f"rectangle {fx0},{fy0} {fx0 + third},{fy1}",
        "-fill", "#ffffff", "-draw", f"rectangle {fx0 + third},{fy0} {fx0 + 2 * third},{fy1}",
        "-fill", "#ef4135", "-draw", f"rectangle {fx0 + 2 * third},{fy0} {fx1},{fy1}",
        "-fill", "none", "-stroke", "#00000055", "-draw", f"rectangle {fx0},{fy0} {fx1},{fy1}", path])


def make_cloud(row, path, tmp):
    w, h = row["width"], row["height"]
    im(["-size", f"{w}x{h}", "xc:none", "-fill", "white",
        "-draw", f"ellipse {w * 0.5},{h * 0.62} {w * 0.45},{h * 0.36} 0,360",
        "-draw", f"ellipse {w * 0.35},{h * 0.45} {w * 0.2},{h * 0.4} 0,360",
        "-draw", f"ellipse {w * 0.62},{h * 0.4} {w * 0.18},{h * 0.38} 0,360", path])


def make_board(row, path, tmp):
    w, h = row["width"], row["height"]
    frame = max(8, w // 18)
    rnd = random.Random(row["name"])
    args = ["-size", f"{w}x{h}", "xc:none", "-fill", "#9c6b3c", "-stroke", "#5e3b1a", "-strokewidth", "2",
            "-draw", f"roundrectangle 1,1 {w - 2},{h - 2} 12,12",
            "-fill", "#2f5d46", "-stroke", "#23463a", "-draw", f"rectangle {frame},{frame} {w - frame - 1},{h - frame - 1}",
            "-stroke", "#ffffff18", "-strokewidth", "3"]
    for _ in range(6):
        y = rnd.uniform(frame + 10, h - frame - 10)
        args += ["-draw", f"line {frame + 10},{y:.0f} {w - frame - rnd.uniform(10, 60):.0f},{y + rnd.uniform(-4, 4):.0f}"]
    args += ["-stroke", "none", "-fill", "#f1f3f5", "-draw", f"rectangle {w * 0.3},{h - frame - 6} {w * 0.42},{h - frame - 2}"]
    im(args + [path])


def make_confetti(row, path, tmp):
    w, h = row["width"], row["height"]
    rnd = random.Random(row["name"])
    colours = ["#ff6b6b", "#ffd43b", "#69db7c", "#4dabf7", "#da77f2", "#ff922b"]
    args = ["-size", f"{w}x{h}", "xc:none", "-stroke", "none"]
    for _ in range(170):
        x = rnd.uniform(0, w)
        y = h * rnd.random() ** 1.8  # thicker along the top
        s = rnd.uniform(3, 7)
        args += ["-fill", rnd.choice(colours)]
        if rnd.random() < 0.4:
            args += ["-draw", f"circle {x:.1f},{y:.1f} {x + s / 1.5:.1f},{y:.1f}"]
        else:
            a = rnd.uniform(0, 3.14)
            dx, dy = math.cos(a) * s, math.sin(a) * s
            args += ["-draw", polygon([(x - dx, y - dy), (x + dx, y + dy), (x + dx + 2, y + dy + 3), (x - dx + 2, y - dy + 3)])]
    im(args + [path])


# Cells of the bee animation (x, y, width, height), as its frame lists cut them.
BEE_CELLS = {
    "sheet_bee.png": [(91, 0, 91, 80), (0, 149, 91, 66), (91, 149, 91, 60), (0, 0, 91, 80), (182, 0, 91, 69),
                      (0, 215, 91, 60), (0, 80, 91, 69), (182, 80, 91, 67), (182, 149, 91, 60), (91, 80, 91, 69),
                      (91, 215, 91, 60)],
    "sheet_bee@0_5.png": [(48, 0, 48, 42), (0, 78, 48, 35), (48, 78, 48, 32), (0, 0, 48, 42), (96, 0, 48, 36),
                          (0, 113, 48, 32), (0, 42, 48, 36), (96, 42, 48, 36), (96, 78, 48, 32), (48, 42, 48, 36),
                          (48, 113, 48, 32)],
}


def bee_drawing(x, y, w, h, flap):
    cx, cy = x + w * 0.5, y + h * 0.62
    rx, ry = w * 0.3, h * 0.26
    wing_y = cy - ry - h * 0.12 * flap
    return ["-stroke", "#6c8ea4", "-strokewidth", "1", "-fill", "#dff3ffcc",
            "-draw", f"ellipse {cx - rx * 0.3},{wing_y} {rx * 0.45},{h * 0.2} 0,360",
            "-draw", f"ellipse {cx + rx * 0.35},{wing_y} {rx * 0.45},{h * 0.2} 0,360",
            "-stroke", "#222222", "-fill", "#ffd43b", "-draw", f"ellipse {cx},{cy} {rx},{ry} 0,360",
            "-stroke", "none", "-fill", "#222222",
            "-draw", f"rectangle {cx - rx * 0.35},{cy - ry * 0.95} {cx - rx * 0.1},{cy + ry * 0.95}",
            "-draw", f"rectangle {cx + rx * 0.15},{cy - ry * 0.9} {cx + rx * 0.4},{cy + ry * 0.9}",
            "-draw", f"circle {cx + rx * 0.7},{cy - ry * 0.2} {cx + rx * 0.7 + max(1.0, w / 40)},{cy - ry * 0.2}",
            "-draw", polygon([(cx - rx * 0.98, cy - ry * 0.15), (cx - rx * 1.3, cy), (cx - rx * 0.98, cy + ry * 0.15)])]


def make_sprite_sheet(row, path, tmp):
    w, h = row["width"], row["height"]
    args = ["-size", f"{w}x{h}", "xc:none"]
    cells = BEE_CELLS.get(row["name"], [(0, 0, w, h)])
    full = max(c[3] for c in cells)
    for x, y, cw, ch in cells:
        # Lower cells are frames trimmed at the top: the wings are down there.
        args += bee_drawing(x, y, cw, ch, flap=1 - (full - ch) / full * 4)
    im(args + [path])


IMAGE_MAKERS = {
    "card": make_card, "category": make_category, "thumbnail": make_category, "background": make_background,
    "button": make_button, "arrow": make_arrow, "star_gold": make_star, "star_white": make_star,
    "mark_check": make_mark, "mark_cross": make_mark, "mascot": make_mascot, "title": make_title,
    "flag": make_flag, "cloud": make_cloud, "board": make_board, "confetti": make_confetti,
    "sprite_sheet": make_sprite_sheet,
}


def make_hills(row, path, tmp):
    """A strip of rolling green hills on a transparent ground, for the bottom edge."""
    w, h = row["width"], row["height"]
    im(["-size", f"{w}x{h}", "xc:none",
        "-fill", "#5aa83c", "-draw", f"ellipse {w * 0.22},{h * 1.25} {w * 0.36},{h * 0.95} 0,360",
        "-fill", "#6cc04a", "-draw", f"ellipse {w * 0.72},{h * 1.3} {w * 0.42},{h * 0.9} 0,360",
        "-fill", "#7fcf5a", "-draw", f"ellipse {w * 0.45},{h * 1.45} {w * 0.4},{h * 0.8} 0,360", path])


IMAGE_MAKERS["hills"] = make_hills

# The settings panes' social icons and sibling-app images, each in its own colour.
BUTTON_COLOUR.update({
    "images/icon_facebook.png": "#3b5998", "images/icon_twitter.png": "#1da1f2",
    "images/icon_googlePlus.png": "#db4437", "images/start_alsoTry_settings.png": "#ae3ec9",
    "images/start_alsoTry_settings2.png": "#f76707",
})


# ---------------------------------------------------------------- sounds

RATE = 44100


def note(name):
    """Frequency of a note such as 'C5' or 'F#4'."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]] + (1 if "#" in name else 0) + 12 * (int(name[-1]) - 4)
    return 440.0 * 2 ** (semis / 12)


def sox(args):
    run(["sox"] + args)


def tune(notes, tmp, name, instrument="pluck", volume=1.0):
    """A wav of (note or None for a rest, seconds) played one after another."""
    chain = []
    for pitch, seconds in notes:
        if chain:
            chain.append(":")
        if pitch is None:
            chain += ["synth", f"{seconds}", "sine", "0", "vol", "0"]
        else:
            chain += ["synth", f"{seconds}", instrument, f"{note(pitch):.2f}",
                      "fade", "0", f"{seconds}", f"{seconds * 0.6:.3f}", "vol", f"{volume}"]
    path = os.path.join(tmp, name)
    sox(["-n", "-r", str(RATE), "-c", "1", path] + chain)
    return path


def synth_click(tmp):
    path = os.path.join(tmp, "click.wav")
    sox(["-n", "-r", str(RATE), "-c", "1", path, "synth", "0.08", "sine", "1400-600", "fade", "0", "0.08", "0.07", "vol", "0.8"])
    return path


def synth_correct(tmp):
    raw = tune([("C6", 0.1), ("E6", 0.1), ("G6", 0.45)], tmp, "correct_raw.wav", "sine", 0.7)
    path = os.path.join(tmp, "correct.wav")
    sox([raw, path, "pad", "0", "0.3", "reverb", "40", "gain", "-n", "-2"])
    return path


def synth_wrong(tmp):
    path = os.path.join(tmp, "wrong.wav")
    sox(["-n", "-r", str(RATE), "-c", "1", path, "synth", "0.45", "square", "140", "square", "147",
         "lowpass", "1800", "tremolo", "12", "40", "fade", "0", "0.45", "0.12", "gain", "-n", "-4"])
    return path


def synth_chime_up(tmp):
    raw = tune([("C5", 0.12), ("E5", 0.12), ("G5", 0.12), ("C6", 0.5)], tmp, "chime_raw.wav", "pluck")
    path = os.path.join(tmp, "chime.wav")
    sox([raw, path, "pad", "0", "0.3", "reverb", "50", "gain", "-n", "-2"])
    return path


def synth_whistle_down(tmp):
    path = os.path.join(tmp, "whistle.wav")
    sox(["-n", "-r", str(RATE), "-c", "1", path, "synth", "0.9", "sine", "1800-500", "tremolo", "6", "20",
         "fade", "0.03", "0.9", "0.2", "gain", "-n", "-3"])
    return path


def synth_applause(tmp):
    """Many short noise bursts at random times, like a small crowd clapping."""
    rnd = random.Random(7)
    seconds, rate = 3.2, RATE
    n = int(seconds * rate)
    buf = [0.0] * n
    for _ in range(14):
        t = rnd.uniform(0, 0.2)
        period = rnd.uniform(0.19, 0.28)
        while t < seconds - 0.05:
            start, length = int(t * rate), int(rate * rnd.uniform(0.008, 0.016))
            loud = rnd.uniform(0.25, 0.6) * min(1.0, (seconds - t) / 1.2)
            for i in range(length):
                if start + i < n:
                    buf[start + i] += loud * rnd.uniform(-1, 1) * (1 - i / length) ** 2
            t += period * rnd.uniform(0.9, 1.1)
    peak = max(abs(v) for v in buf) or 1.0
    raw = os.path.join(tmp, "applause_raw.wav")
    with wave.open(raw, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(rate)
        f.writeframes(b"".join(struct.pack("<h", int(v / peak * 30000)) for v in buf))
    path = os.path.join(tmp, "applause.wav")
    sox([raw, path, "highpass", "500", "reverb", "30", "fade", "0.05", str(seconds), "0.8", "gain", "-n", "-3"])
    return path


def synth_music(tmp):
    """About 24 s of a bouncy tune in C major over a plucked bass."""
    beat = 0.25
    chords = ["C", "F", "G", "C", "A", "F", "G", "C", "C", "F", "G", "C"]
    arpeggio = {"C": ["C5", "E5", "G5", "E5"], "F": ["F5", "A5", "C6", "A5"], "G": ["G5", "B5", "D6", "B5"],
                "A": ["A5", "C6", "E6", "C6"]}
    roots = {"C": "C3", "F": "F3", "G": "G3", "A": "A3"}
    melody, bass = [], []
    for bar, chord in enumerate(chords):
        notes = arpeggio[chord]
        pattern = notes + [notes[0], None, notes[2], notes[1]] if bar % 2 else notes + notes[::-1]
        if bar == len(chords) - 1:
            pattern = ["C5", "E5", "G5", "C6", "C6", None, None, None]
        melody += [(p, beat) for p in pattern]
        bass += [(roots[chord], beat * 2), (roots[chord].replace("3", "4"), beat * 2),
                 (roots[chord], beat * 2), (roots[chord].replace("3", "4"), beat * 2)]
    lead = tune(melody, tmp, "lead.wav", "pluck", 0.7)
    low = tune(bass, tmp, "bass.wav", "pluck", 0.9)
    path = os.path.join(tmp, "music.wav")
    sox(["-m", lead, low, path, "reverb", "25", "fade", "0", str(len(chords) * 8 * beat), "1.5", "gain", "-n", "-2"])
    return path


VOICES = {"fr": ["-v", "fr+f3", "-s", "125", "-p", "55"], "en": ["-v", "en-us+f3", "-s", "140", "-p", "55"]}

# Words espeak-ng's French rules say wrong, each with the French phonemes said instead
# (espeak-ng's own mnemonics). Keys are lower case; a word matches in any case.
PRONUNCIATIONS = {
    "vis": "v'is",  # its final s is said
    "tournevis": "turn@v'is",
    # Borrowed words the French voice would otherwise say with its English phonemes.
    "baseball": "bEzb'ol",
    "football": "futb'Ol",
    "skateboard": "skEtb'Ord",
    "snowboard": "snob'Ord",
}


def french_text(text):
    """text with each word of PRONUNCIATIONS replaced by its phonemes, as espeak-ng reads them."""
    def mend(word):
        phonemes = PRONUNCIATIONS.get(word.group(0).lower())
        return f"[[{phonemes}]]" if phonemes else word.group(0)
    return re.sub(r"\w+", mend, text)


def spoken_parts(row):
    """(text, lang) said one after another for a voice row, with a short gap between."""
    lang = row["lang"]
    if lang == "fr":
        return [(row["text"], "fr")]
    if lang == "en":
        return [(row["gloss"] or row["key"], "en")]
    if lang == "fr+en":
        return [(row["text"], "fr"), (row["gloss"], "en")]
    raise RuntimeError(f"voice without a language: {row['name']}")


def espeak_command(text, lang):
    """espeak-ng's arguments, short of where its output goes, and what it reads on stdin."""
    said = french_text(text) if lang == "fr" else text
    return ["espeak-ng"] + VOICES[lang] + ["--stdin"], said.encode("utf-8")


def speak(text, lang, tmp, name):
    args, said = espeak_command(text, lang)
    raw, path = os.path.join(tmp, "raw_" + name), os.path.join(tmp, name)
    run(args + ["-w", raw], input=said)
    sox([raw, path, "rate", "-v", str(RATE)])  # espeak-ng writes 22,050 Hz
    return path


def synth_voice(row, tmp):
    parts = spoken_parts(row)
    waves = [speak(text, lang, tmp, f"part{i}.wav") for i, (text, lang) in enumerate(parts)]
    if len(waves) == 1:
        return waves[0]
    gap = os.path.join(tmp, "gap.wav")
    sox(["-n", "-r", str(RATE), "-c", "1", gap, "trim", "0", "0.35"])
    joined = waves[:1]
    for wave_path in waves[1:]:
        joined += [gap, wave_path]
    path = os.path.join(tmp, "joined.wav")
    sox(joined + [path])
    return path


SOUND_MAKERS = {
    "effect_click": synth_click, "effect_correct": synth_correct, "effect_wrong": synth_wrong,
    "applause": synth_applause, "chime_up": synth_chime_up, "whistle_down": synth_whistle_down,
    "music": synth_music,
}


def make_sound(row, path, tmp):
    if row["role"] == "voice":
        wav = synth_voice(row, tmp)
    elif row["role"] in SOUND_MAKERS:
        wav = SOUND_MAKERS[row["role"]](tmp)
    else:
        raise RuntimeError(f"no recipe for sound role {row['role']}")
    bitrate = "128" if row["kind"] == "stream" else "64"
    # Left to itself lame may lower the rate; the mixer plays 44.1 kHz as it is.
    run(["lame", "--quiet", "-m", "m", "-b", bitrate, "--resample", str(RATE / 1000), wav, path])


def make_font(row, path, tmp):
    source = row["text"]
    if not os.path.exists(source):
        raise RuntimeError(f"{source} is missing; install the packages of tools/asset-packages.txt")
    shutil.copyfile(source, path)


# ---------------------------------------------------------------- one job


def make_one(job):
    row, out = job
    final = os.path.join(out, row["name"])
    folder, base = os.path.split(final)
    os.makedirs(folder, exist_ok=True)
    partial = os.path.join(folder, f".tmp{os.getpid()}_{base}")  # keeps the extension, which picks the format
    try:
        with tempfile.TemporaryDirectory(prefix="assets_") as tmp:
            if row["kind"] == "image":
                maker = IMAGE_MAKERS.get(row["role"])
                if maker is None:
                    raise RuntimeError(f"no recipe for image role {row['role']}")
                maker(row, partial, tmp)
                size = identify_size(partial)
                if size != [row["width"], row["height"]]:
                    raise RuntimeError(f"drew {size[0]}x{size[1]}, not {row['width']}x{row['height']}")
            elif row["kind"] in ("sound", "stream"):
                make_sound(row, partial, tmp)
            elif row["kind"] == "font":
                make_font(row, partial, tmp)
            else:
                raise RuntimeError(f"unknown kind {row['kind']}")
        os.replace(partial, final)
        st = os.stat(final)
        return row["name"], None, (fingerprint(row), st.st_size, st.st_mtime_ns)
    except Exception as error:  # reported by the parent, which goes on with the others
        try:
            os.remove(partial)
        except OSError:
            pass
        return row["name"], str(error), None


def init_worker(convert):
    global CONVERT
    CONVERT = convert


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="assets root to fill")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    parser.add_argument("--force", action="store_true", help="rewrite every file this generator wrote")
    args = parser.parse_args()
    out = os.path.abspath(args.out)

    rows = read_manifest()
    todo, _ = plan(rows, out, read_record(out), args.force)
    if not todo:
        return 0  # the usual build: everything is there

    os.makedirs(out, exist_ok=True)
    # Several build trees may share one assets root: one generator at a time, and the
    # later one plans again once the earlier one has finished.
    lock = os.open(out, os.O_RDONLY)  # the folder itself, so no lock file is left behind
    fcntl.flock(lock, fcntl.LOCK_EX)
    record = read_record(out)
    todo, disowned = plan(rows, out, record, args.force)
    for name in disowned:
        del record[name]
    if not todo:
        if disowned:
            write_record(out, record)
        return 0

    lacking = missing_tools()
    if lacking:
        packages = sorted({TOOLS[t] for t in lacking})
        print(f"generate_assets: missing {', '.join(lacking)}; apt-get install {' '.join(packages)}"
              " (all packages: tools/asset-packages.txt)", file=sys.stderr)
        return 1

    started = time.monotonic()
    print(f"generate_assets: writing {len(todo)} of {len(rows)} files into {out}", flush=True)
    # Claim the files first: should the run die half way, they still count as ours and are redone.
    with open(os.path.join(out, RECORD), "a", encoding="utf-8") as f:
        for row in todo:
            f.write(f"{row['name']}\tpending\t-1\t-1\n")
    # The long recipes first, so they do not finish last on an otherwise idle pool.
    todo.sort(key=lambda row: row["role"] not in ("music", "applause"))
    failures = []
    convert = find_convert()
    init_worker(convert)
    with multiprocessing.Pool(max(1, args.jobs), initializer=init_worker, initargs=(convert,)) as pool:
        with open(os.path.join(out, RECORD), "a", encoding="utf-8") as log:
            for name, error, entry in pool.imap_unordered(make_one, [(row, out) for row in todo], chunksize=2):
                if error:
                    failures.append(name)
                    print(f"generate_assets: {name}: {error}", file=sys.stderr, flush=True)
                    record[name] = ("failed", -1, -1)
                else:
                    record[name] = entry
                    log.write(f"{name}\t{entry[0]}\t{entry[1]}\t{entry[2]}\n")
                    log.flush()
    write_record(out, record)
    print(f"generate_assets: done in {time.monotonic() - started:.1f} s"
          + (f", {len(failures)} failed" if failures else ""), flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
