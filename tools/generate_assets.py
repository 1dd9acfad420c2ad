#!/usr/bin/env python3
"""Writes stand-in pictures, voices, sounds and fonts for the game.

Every file of tools/asset_manifest.tsv that is missing under the assets root is
made from Debian tools (ImageMagick, rsvg-convert, espeak-ng, lame, sox) and recorded in
<out>/.generated. Beside every image go its @2x and @4x variants, each drawn at that
pixel size. A file that is not recorded there, or that changed after it was
written, is somebody's real art and is never touched; each variant is a file of
its own in this. A recorded file whose recipe changed (GENERATOR_VERSION,
ROLE_VERSION or its manifest row) is rewritten.

    python3 tools/generate_assets.py --out assets [--jobs N] [--force]
"""

import argparse
import base64
import fcntl
import hashlib
import json
import math
import multiprocessing
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tarfile
import tempfile
import time
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import picture_drawings  # noqa: E402

GENERATOR_VERSION = 3
# Raise one role's number to rewrite only the files of that role.
ROLE_VERSION = {"card": 3, "thumbnail": 2}

HERE = os.path.dirname(os.path.abspath(__file__))
MANIFEST = os.path.join(HERE, "asset_manifest.tsv")
RECORD = ".generated"
COLUMNS = ["name", "kind", "width", "height", "role", "lang", "key", "text", "gloss"]
# Pixels per content unit of the files written for each image: the plain file and the
# variants the engine picks by the window's size.
SCALES = (1, 2, 4)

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


def variant_name(name, scale):
    """images/foo@2x.png for images/foo.png at 2: the engine puts the suffix before the extension."""
    if scale == 1:
        return name
    stem, ext = os.path.splitext(name)
    return f"{stem}@{scale}x{ext}"


def scales_of(row):
    # A name that already carries a scale (the half-size bee sheet) gets no variants: the
    # engine would look for sheet_bee@0_5@2x.png, and the full sheet is its double anyway.
    # The window's icon is drawn at the one size the launcher's largest icon has.
    if row["kind"] != "image" or "@" in os.path.basename(row["name"]) or row["role"] == "icon":
        return (1,)
    return SCALES


# Roles whose pictures bake in a label drawn at one size with the labels of the same role.
LABELLED = ("thumbnail", "category")


def file_rows(rows):
    """One row per file to write: each manifest row, and for an image one per scale.

    "name" stays the manifest's name (it picks colours and seeds); "file" is the one written."""
    peers = {role: tuple((r["text"], r["gloss"]) for r in rows if r["role"] == role) for role in LABELLED}
    files = []
    for row in rows:
        for scale in scales_of(row):
            files.append(dict(row, file=variant_name(row["name"], scale), scale=scale,
                              peers=peers.get(row["role"], ())))
    return files


def uses_emoji(row):
    """Whether the file's picture is an emoji: a category picture, a thumbnail, or a quiz
    picture with no drawing of its own."""
    if row["role"] in LABELLED:
        return True
    stem, key = stem_and_key(row["name"])
    return row["role"] == "card" and stem != "shapes" and picture_drawings.draw(f"{stem}_{key}") is None


def fingerprint(row, emoji_source=None):
    recipe = [str(GENERATOR_VERSION), str(ROLE_VERSION.get(row["role"], 1)), row["file"]]
    recipe += [str(row[c]) for c in COLUMNS]
    # Where its emoji comes from: a file drawn from the bitmap font is redrawn from the vectors
    # once they can be had.
    if uses_emoji(row):
        recipe.append(emoji_source or EMOJI_SOURCE)
    # A label's size follows the longest label of its role, so every one of them is in its recipe.
    recipe += [f"{text}/{gloss}" for text, gloss in row["peers"]]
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


def replace_file(path, data):
    """`data` as the whole of `path`, renamed into place so no reader sees half of it."""
    partial = f"{path}.{os.getpid()}"
    with open(partial, "wb") as f:
        f.write(data)
    os.replace(partial, path)


def write_record(out, record):
    lines = [f"{name}\t{fp}\t{size}\t{mtime}\n" for name, (fp, size, mtime) in sorted(record.items())]
    replace_file(os.path.join(out, RECORD), "".join(lines).encode("utf-8"))


def ownership(name, out, record):
    """"missing", "real", "replaced" (ours once, changed since), "unfinished" or "ours"."""
    try:
        st = os.stat(os.path.join(out, name))
    except FileNotFoundError:
        return "missing"
    mine = record.get(name)
    if mine is None:
        return "real"
    if mine[0] in ("pending", "failed"):
        return "unfinished"  # claimed by a run that did not finish it
    if (st.st_size, st.st_mtime_ns) != mine[1:]:
        return "replaced"
    return "ours"


def plan(files, out, record, force):
    """Files to write now, names whose record must go because real art replaced them, and
    stand-in variants to delete because real art of their image came."""
    todo, disowned, stale = [], [], []
    owner = {f["file"]: ownership(f["file"], out, record) for f in files}
    with_art = {f["name"] for f in files if owner[f["file"]] in ("real", "replaced")}
    for f in files:
        state = owner[f["file"]]
        if state == "replaced":
            disowned.append(f["file"])
        elif state == "real":
            pass
        elif f["scale"] != 1 and f["name"] in with_art:
            # The engine would draw a stand-in variant instead of the real art beside it; the
            # plain stand-in stays, as the engine's last resort.
            if state != "missing" or f["file"] in record:
                stale.append(f["file"])
        elif state in ("missing", "unfinished") or force or record[f["file"]][0] != fingerprint(f):
            todo.append(f)
    return todo, disowned, stale


# ---------------------------------------------------------------- running tools


def run(args, **kw):
    # A tool killed by a signal (ImageMagick now and then aborts while other jobs run) gets one
    # more try; its own last words are what the failure says.
    for attempt in range(2):
        done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)
        if done.returncode >= 0:
            break
    if done.returncode != 0:
        how = f"signal {-done.returncode}" if done.returncode < 0 else f"exit {done.returncode}"
        raise RuntimeError(f"{os.path.basename(args[0])} failed ({how}): "
                           f"{done.stderr.decode(errors='replace')[-400:].strip()}")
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
    """[width, height] of an image file: read from a PNG's header, else by identify."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR":
        return list(struct.unpack(">II", head[16:24]))
    tool = os.path.join(os.path.dirname(CONVERT), "identify")
    return [int(v) for v in run([tool if os.access(tool, os.X_OK) else "identify", "-ping", "-format", "%w %h", path + "[0]"]).split()]


def im(args, scale=1):
    # Settings made inside parentheses stay there, so one text's colours do not leak into the next.
    # The last argument is the output file: 8 bits a channel, no timestamps, so runs repeat exactly.
    # Draw commands are in content units; scale turns them, stroke widths too, into pixels.
    if scale != 1:
        args = [f"scale {scale},{scale} {a}" if before == "-draw" else a for before, a in zip([None] + args, args)]
    run([CONVERT, "-respect-parentheses"] + args[:-1] + ["-strip", "-depth", "8", args[-1]])


def canvas(row, source="xc:none"):
    """A canvas of the file's pixel size; draw commands on it stay in content units."""
    return ["-size", f"{row['width'] * row['scale']}x{row['height'] * row['scale']}", source]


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


# Noto Emoji in vector form, as npm's Iconify set holds it (SVG bodies, Apache-2.0): pinned to
# one version, whose tarball must match its recorded integrity before anything of it is used.
NOTO_PACKAGE = "@iconify-json/noto"
NOTO_VERSION = "1.2.9"
NOTO_INTEGRITY = "sha512-DQiuXENbun41ch+XPSV55H9FaWKpHTyz46YIKtSaKYD4fIDDzL1tR6H4np/T38jfrTAeI3rcKF0mqHYeZVAuaw=="
NOTO_TARBALL = f"iconify-json-noto-{NOTO_VERSION}.tgz"
NOTO_SOURCE = "https://github.com/googlefonts/noto-emoji"
EMOJI_VECTOR = f"noto-svg-{NOTO_VERSION}"
EMOJI_BITMAP = "noto-color-emoji-font"
EMOJI_SOURCE = EMOJI_VECTOR  # the bitmap font only where the vectors cannot be had
# emoji -> SVG document, for the emoji of this run, filled from the tarball.
NOTO_SVG = {}


def integrity_of(path):
    with open(path, "rb") as f:
        return "sha512-" + base64.b64encode(hashlib.sha512(f.read()).digest()).decode()


def noto_tarball(cache):
    """The checked tarball in `cache`, fetched with npm pack when it is not there yet, and why
    not where it cannot be had."""
    path = os.path.join(cache, NOTO_TARBALL)
    if os.path.exists(path) and integrity_of(path) == NOTO_INTEGRITY:
        return path, None
    npm = shutil.which("npm")
    if not npm:
        return None, "npm is not installed"
    os.makedirs(cache, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=cache) as tmp:
        try:
            done = subprocess.run([npm, "pack", f"{NOTO_PACKAGE}@{NOTO_VERSION}", "--pack-destination", tmp,
                                   "--silent"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                  stdin=subprocess.DEVNULL, timeout=600)
        except subprocess.TimeoutExpired:
            return None, "npm pack timed out"
        got = os.path.join(tmp, NOTO_TARBALL)
        if done.returncode != 0 or not os.path.exists(got):
            return None, "npm pack failed: " + done.stderr.decode(errors="replace").strip()[-200:]
        if integrity_of(got) != NOTO_INTEGRITY:
            return None, f"{NOTO_TARBALL} does not match its recorded integrity"
        os.replace(got, path)
    return path, None


def noto_svgs(tarball, chars):
    """Each of `chars` as a whole SVG document, from the tarball's icon set."""
    with tarfile.open(tarball) as tar:
        icons = json.load(tar.extractfile("package/icons.json"))
        names = json.load(tar.extractfile("package/chars.json"))
    svgs = {}
    for char in chars:
        points = [f"{ord(c):x}" for c in char]
        name = names.get("-".join(points)) or names.get("-".join(p for p in points if p != "fe0f"))
        while name in icons.get("aliases", {}):
            name = icons["aliases"][name]["parent"]
        icon = icons["icons"].get(name)
        if icon is None:
            raise RuntimeError(f"{NOTO_PACKAGE} has no icon for {char!r}")
        box = [icon.get(k, icons.get(k, d)) for k, d in (("left", 0), ("top", 0), ("width", 16), ("height", 16))]
        svgs[char] = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{" ".join(map(str, box))}">'
                      f'{icon["body"]}</svg>')
    return svgs


# Noto Color Emoji, the fallback, is a bitmap font of this one size; drawn at any other, it is
# resized anyway.
EMOJI_PIXELS = 109


def emoji_image(char, w, h, tmp):
    """Arguments that give a trimmed colour emoji fitted into w by h pixels, or None where it
    has none. From the vectors it is drawn at twice the size and brought down after trimming
    its margin, so it is sharp at every file's size."""
    if not char:
        return None
    name = char.encode("utf-8").hex()
    if char in NOTO_SVG:
        source, path = os.path.join(tmp, f"emoji_{name}.svg"), os.path.join(tmp, f"emoji_{name}_{w}x{h}.png")
        with open(source, "w", encoding="utf-8") as f:
            f.write(NOTO_SVG[char])
        run(["rsvg-convert", "--keep-aspect-ratio", "-w", str(2 * w), "-h", str(2 * h), "-o", path, source])
        return ["(", path, "-trim", "+repage", "-resize", f"{w}x{h}", ")"]
    if not os.path.exists(EMOJI_FONT_FILE):
        return None
    # The bitmap font's emoji, drawn once a group at the font's own size.
    path = os.path.join(tmp, f"emoji_{name}.png")
    if not os.path.exists(path):
        im(["-background", "none", f'pango:<span font="Noto Color Emoji {EMOJI_PIXELS}px">{char}</span>',
            "-trim", "+repage", path])
    size = identify_size(path)
    if size[0] < 8 or size[1] < 8:
        raise RuntimeError(f"the emoji font drew {char!r} as {size[0]}x{size[1]}")
    return ["(", path, "-resize", f"{w}x{h}", ")"]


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
        # The whole bottom ellipse, its upper half hidden by the side: a scaled half ellipse
        # gets a chord drawn across it.
        return base + ["-draw", f"ellipse {cx},{bottom} {w},{e} 0,360",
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
    """Arguments that give one of picture_drawings' SVG drawings rendered to fit w by h pixels,
    or None when it has none."""
    svg = picture_drawings.draw(key)
    if svg is None:
        return None
    source, path = os.path.join(tmp, "drawing.svg"), os.path.join(tmp, "drawing.png")
    with open(source, "w", encoding="utf-8") as f:
        f.write(svg)
    run(["rsvg-convert", "--keep-aspect-ratio", "-w", str(w), "-h", str(h), "-o", path, source])
    return [path]


def make_card(row, path, tmp):
    """A quiz picture: the thing alone on a card, with no word, so the child recognises it."""
    w, h, s = row["width"], row["height"], row["scale"]
    stem, key = stem_and_key(row["name"])
    colour = CATEGORY_COLOUR.get(stem, "#3b82f6")
    args = canvas(row) + ["-fill", "white", "-stroke", colour, "-strokewidth", "4",
                          "-draw", f"roundrectangle 2,2 {w - 3},{h - 3} 14,14"]
    cx, cy, r = w / 2, h / 2, h / 2 - 16
    if stem == "shapes":
        im(args + shape_drawing(key, cx, cy, r, colour) + [path], s)
        return
    picture = drawing_image(f"{stem}_{key}", (w - 20) * s, (h - 16) * s, tmp) or emoji_image(
        EMOJI.get(f"{stem}_{key}"), (w - 30) * s, (h - 18) * s, tmp)
    if picture is None:
        raise RuntimeError(f"no drawing and no emoji for {stem}_{key}")
    im(args + picture + ["-gravity", "center", "-composite", path], s)


def measure_layout(texts, font, w, h):
    """One point size at which each of texts fits a w by h pixel box, on one line or, where
    it must, on two; and each text as drawn, with a newline where it wraps."""
    options = {}
    for text in texts:
        words = text.split(" ")
        options[text] = [text] + [" ".join(words[:i]) + "\n" + " ".join(words[i:]) for i in range(1, len(words))]
    tried = sorted({o for found in options.values() for o in found})
    # label: with a size and no point size picks the largest that fits, and says which.
    fits = run([CONVERT, "-background", "none", "-font", font, "-size", f"{w}x{h}"]
               + ["label:" + label_text(o) for o in tried] + ["-format", "%[label:pointsize]\\n", "info:"]).split()
    fit = dict(zip(tried, (float(v) for v in fits)))
    pointsize = min(max(fit[o] for o in found) for found in options.values())
    # A text that fits on one line at that size stays on one.
    drawn = {text: next(o for o in found if fit[o] >= pointsize) for text, found in options.items()}
    return pointsize, drawn


# (texts, font, w, h) -> measure_layout's answer; the parent measures them all at once first.
LAYOUTS = {}


def label_layout(key):
    if key not in LAYOUTS:
        LAYOUTS[key] = measure_layout(*key)
    return LAYOUTS[key]


def label_pad(key):
    # The fit leaves no room for an accent over a capital ("École"): the label is drawn in
    # a box this much taller at both ends, around the same middle.
    return key[3] // 8


def label_image(text, key, fill, stroke):
    """Arguments that give text drawn as its layout says, in its padded box."""
    pointsize, drawn = label_layout(key)
    _, font, w, h = key
    return text_box(drawn[text], font, w, h + 2 * label_pad(key), fill, pointsize, stroke)


def category_labels(row):
    """The labels of a category picture or thumbnail: (text, layout key, fill, stroke, offset
    from the bottom), in pixels. All labels of a role share one size, so none is shrunk below
    the others; a long one wraps to two lines instead."""
    w, h, s = row["width"], row["height"], row["scale"]

    def key(peers, font, box_w, box_h):
        return tuple(sorted(set(peers))), font, box_w * s, box_h * s

    names = [text for text, _ in row["peers"]]
    if w < 100:
        # The name may take two lines under a smaller picture, inside its darker band.
        top, bottom = thumbnail_band(h)
        return [(row["text"], key(names, FONT_BOLD, w - 8, bottom - top - 4), "white", None, (h - bottom + 2) * s)]
    glosses = [f"({gloss})" for _, gloss in row["peers"]]
    return [(row["text"], key(names, FONT_BOLD, w - 40, int(h * 0.2)), "white", ("#00000055", s), int(h * 0.15) * s),
            (f"({row['gloss']})", key(glosses, FONT_REGULAR, w - 80, int(h * 0.12)), "#ffffffdd", None, 8 * s)]


# White labels need at least this contrast with what is behind them (WCAG's AA for text).
LABEL_CONTRAST = 4.5


def luminance(colour):
    """WCAG relative luminance of a #rrggbb colour."""
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def label_ground(colour):
    """The tile's colour darkened just enough for white labels to read on it."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    for step in range(101):
        k = 1 - step / 100
        darker = f"#{int(r * k):02x}{int(g * k):02x}{int(b * k):02x}"
        if contrast("#ffffff", darker) >= LABEL_CONTRAST:
            return darker
    return "#000000"


def thumbnail_band(h):
    """Top and bottom, in content units, of a grid thumbnail's label band: below its emoji,
    above the tile's edge."""
    return round(h * 0.56), h - 2


def thumbnail_emoji_height(h):
    return int(h * 0.44)


def make_category(row, path, tmp):
    """Category page picture and grid thumbnail: the category's emoji and name."""
    w, h, s = row["width"], row["height"], row["scale"]
    colour = CATEGORY_COLOUR.get(row["key"], "#3b82f6")
    small = w < 100
    radius = 8 if small else 22
    args = canvas(row) + ["-fill", colour, "-stroke", "white", "-strokewidth", "2" if small else "5",
                          "-draw", f"roundrectangle 1,1 {w - 2},{h - 2} {radius},{radius}", "-stroke", "none",
                          "-fill", "#ffffff33", "-draw", f"roundrectangle 6,6 {w - 7},{h * 0.45} {radius},{radius}"]
    if small:
        top, bottom = thumbnail_band(h)
        args += ["-fill", label_ground(colour), "-draw", f"roundrectangle 2,{top} {w - 3},{bottom} 6,6"]
    emoji_h = thumbnail_emoji_height(h) if small else int(h * 0.5)
    emoji = emoji_image(EMOJI.get(row["key"]), int(w * 0.62) * s, emoji_h * s, tmp)
    if emoji:
        args += emoji + ["-gravity", "north", "-geometry", f"+0+{(3 if small else 12) * s}", "-composite"]
    for text, key, fill, stroke, bottom in category_labels(row):
        args += label_image(text, key, fill, stroke)
        args += ["-gravity", "south", "-geometry", f"+0+{bottom - label_pad(key)}", "-composite"]
    im(args + [path], s)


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
    args = canvas(row, f"gradient:{top}-{bottom}")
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
    im(args + ["-quality", "90", path], row["scale"])


BUTTON_COLOUR = {
    "images/icon_back.png": "#f08c00", "images/icon_settings.png": "#5c7cfa",
    "images/icon_replay.png": "#1c7ed6", "images/icon_replay_english.png": "#e03131",
    "images/start_button.png": "#2f9e44", "images/start_alsoTry.png": "#ae3ec9",
    "images/congratulations_next.png": "#2f9e44",
}


def make_button(row, path, tmp):
    w, h, s = row["width"], row["height"], row["scale"]
    colour = BUTTON_COLOUR.get(row["name"], "#1c7ed6")
    radius = min(w, h) // 3
    args = canvas(row) + ["-fill", "#00000040", "-draw", f"roundrectangle 1,2 {w - 1},{h - 1} {radius},{radius}",
            "-fill", colour, "-stroke", "white", "-strokewidth", "2" if min(w, h) < 40 else "3",
            "-draw", f"roundrectangle 1,1 {w - 2},{h - 3} {radius},{radius}",
            "-stroke", "none", "-fill", "#ffffff40", "-draw", f"roundrectangle 4,3 {w - 5},{h * 0.42} {radius},{radius}"]
    text = row["text"]
    if text in ("◀", "▶"):
        args += ["-fill", "white", "-draw", polygon(triangle(w / 2, h / 2 - 1, min(w, h) * 0.42, "left" if text == "◀" else "right"))]
    elif text == "⚙":
        args += text_box(text, FONT_SYMBOL, (w - 4) * s, (h - 4) * s, "white")
        args += ["-gravity", "center", "-composite"]
    elif text:
        args += text_box(text, FONT_BOLD, (w - 8) * s, int(h * 0.55) * s, "white")
        args += ["-gravity", "center", "-geometry", f"+0-{s}", "-composite"]
    im(args + [path], s)


def make_arrow(row, path, tmp):
    w, h = row["width"], row["height"]
    r = min(w, h) / 2 - 2
    pointing = "left" if row["text"] == "◀" else "right"
    im(canvas(row) + ["-fill", "#f59f00", "-stroke", "white", "-strokewidth", "3",
        "-draw", f"circle {w / 2},{h / 2} {w / 2 + r},{h / 2}", "-stroke", "none", "-fill", "white",
        "-draw", polygon(triangle(w / 2 + (2 if pointing == "right" else -2), h / 2, r * 0.9, pointing)), path], row["scale"])


def make_star(row, path, tmp):
    w, h = row["width"], row["height"]
    gold = row["role"] == "star_gold"
    fill, edge = ("#ffc83d", "#e08600") if gold else ("#ffffff", "#8a96a3")
    r = min(w, h) / 2 - max(1.0, w / 25)
    im(canvas(row) + ["-fill", fill, "-stroke", edge, "-strokewidth", f"{max(1.0, w / 22):.1f}",
        "-draw", polygon(star_points(w / 2, h / 2 + r * 0.08, r, r * 0.45)), path], row["scale"])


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
    args = canvas(row) + ["-fill", colour + "22", "-stroke", colour, "-strokewidth", "6",
            "-draw", f"roundrectangle 3,3 {w - 4},{h - 4} 14,14", "-fill", "none", "-stroke", "white", "-strokewidth", "22"]
    args += strokes + ["-stroke", colour, "-strokewidth", "14"] + strokes
    im(args + [path], row["scale"])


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
    im(canvas(row) + mascot_drawing(2, 2, w - 4, h - 4) + [path], row["scale"])


def icon_drawing(size):
    """The application's icon: the mascot on a square canvas of `size` pixels. A sixteenth of
    the side is left clear, as icon themes expect some margin."""
    margin = max(1, size // 16)
    body = size - 2 * margin
    return ["-size", f"{size}x{size}", "xc:none"] + mascot_drawing(margin, margin, body, body)


def make_icon(row, path, tmp):
    im(icon_drawing(row["width"]) + [path])


def make_title(row, path, tmp):
    w, h, s = row["width"], row["height"], row["scale"]
    args = canvas(row)
    args += text_box(row["text"], FONT_ROUND, (w - 8) * s, (h - 6) * s, "#ff7a00", stroke=("white", 3 * s))
    args += ["-gravity", "center", "-composite"]
    args += text_box(row["text"], FONT_ROUND, (w - 8) * s, (h - 6) * s, "#ff7a00")
    im(args + ["-gravity", "center", "-composite", path], s)


def make_flag(row, path, tmp):
    w, h = row["width"], row["height"]
    pole = max(3, w // 14)
    fx0, fx1, fy0, fy1 = pole + 2, w - 2, 4, int(h * 0.62)
    third = (fx1 - fx0) / 3
    im(canvas(row) + ["-fill", "#8a5a2b", "-draw", f"rectangle 1,1 {pole},{h - 1}",
        "-fill", "#0055a4", "-draw", f"rectangle {fx0},{fy0} {fx0 + third},{fy1}",
        "-fill", "#ffffff", "-draw", f"rectangle {fx0 + third},{fy0} {fx0 + 2 * third},{fy1}",
        "-fill", "#ef4135", "-draw", f"rectangle {fx0 + 2 * third},{fy0} {fx1},{fy1}",
        "-fill", "none", "-stroke", "#00000055", "-draw", f"rectangle {fx0},{fy0} {fx1},{fy1}", path], row["scale"])


def make_cloud(row, path, tmp):
    w, h = row["width"], row["height"]
    im(canvas(row) + ["-fill", "white",
        "-draw", f"ellipse {w * 0.5},{h * 0.62} {w * 0.45},{h * 0.36} 0,360",
        "-draw", f"ellipse {w * 0.35},{h * 0.45} {w * 0.2},{h * 0.4} 0,360",
        "-draw", f"ellipse {w * 0.62},{h * 0.4} {w * 0.18},{h * 0.38} 0,360", path], row["scale"])


def make_board(row, path, tmp):
    w, h = row["width"], row["height"]
    frame = max(8, w // 18)
    rnd = random.Random(row["name"])
    args = canvas(row) + ["-fill", "#9c6b3c", "-stroke", "#5e3b1a", "-strokewidth", "2",
            "-draw", f"roundrectangle 1,1 {w - 2},{h - 2} 12,12",
            "-fill", "#2f5d46", "-stroke", "#23463a", "-draw", f"rectangle {frame},{frame} {w - frame - 1},{h - frame - 1}",
            "-stroke", "#ffffff18", "-strokewidth", "3"]
    for _ in range(6):
        y = rnd.uniform(frame + 10, h - frame - 10)
        args += ["-draw", f"line {frame + 10},{y:.0f} {w - frame - rnd.uniform(10, 60):.0f},{y + rnd.uniform(-4, 4):.0f}"]
    args += ["-stroke", "none", "-fill", "#f1f3f5", "-draw", f"rectangle {w * 0.3},{h - frame - 6} {w * 0.42},{h - frame - 2}"]
    im(args + [path], row["scale"])


def make_confetti(row, path, tmp):
    w, h = row["width"], row["height"]
    rnd = random.Random(row["name"])
    colours = ["#ff6b6b", "#ffd43b", "#69db7c", "#4dabf7", "#da77f2", "#ff922b"]
    args = canvas(row) + ["-stroke", "none"]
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
    im(args + [path], row["scale"])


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
    args = canvas(row)
    cells = BEE_CELLS.get(row["name"], [(0, 0, w, h)])
    full = max(c[3] for c in cells)
    for x, y, cw, ch in cells:
        # Lower cells are frames trimmed at the top: the wings are down there.
        args += bee_drawing(x, y, cw, ch, flap=1 - (full - ch) / full * 4)
    im(args + [path], row["scale"])


IMAGE_MAKERS = {
    "card": make_card, "category": make_category, "thumbnail": make_category, "background": make_background,
    "button": make_button, "arrow": make_arrow, "star_gold": make_star, "star_white": make_star,
    "mark_check": make_mark, "mark_cross": make_mark, "mascot": make_mascot, "icon": make_icon,
    "title": make_title,
    "flag": make_flag, "cloud": make_cloud, "board": make_board, "confetti": make_confetti,
    "sprite_sheet": make_sprite_sheet,
}


def make_hills(row, path, tmp):
    """A strip of rolling green hills on a transparent ground, for the bottom edge."""
    w, h = row["width"], row["height"]
    im(canvas(row) + [
        "-fill", "#5aa83c", "-draw", f"ellipse {w * 0.22},{h * 1.25} {w * 0.36},{h * 0.95} 0,360",
        "-fill", "#6cc04a", "-draw", f"ellipse {w * 0.72},{h * 1.3} {w * 0.42},{h * 0.9} 0,360",
        "-fill", "#7fcf5a", "-draw", f"ellipse {w * 0.45},{h * 1.45} {w * 0.4},{h * 0.8} 0,360", path], row["scale"])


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


def make_file(row, out, tmp):
    """Writes one file; returns its name, the error or None, and its record entry."""
    final = os.path.join(out, row["file"])
    folder, base = os.path.split(final)
    os.makedirs(folder, exist_ok=True)
    partial = os.path.join(folder, f".tmp{os.getpid()}_{base}")  # keeps the extension, which picks the format
    try:
        if row["kind"] == "image":
            maker = IMAGE_MAKERS.get(row["role"])
            if maker is None:
                raise RuntimeError(f"no recipe for image role {row['role']}")
            maker(row, partial, tmp)
            size = identify_size(partial)
            wanted = [row["width"] * row["scale"], row["height"] * row["scale"]]
            if size != wanted:
                raise RuntimeError(f"drew {size[0]}x{size[1]}, not {wanted[0]}x{wanted[1]}")
        elif row["kind"] in ("sound", "stream"):
            make_sound(row, partial, tmp)
        elif row["kind"] == "font":
            make_font(row, partial, tmp)
        else:
            raise RuntimeError(f"unknown kind {row['kind']}")
        os.replace(partial, final)
        st = os.stat(final)
        return row["file"], None, (fingerprint(row), st.st_size, st.st_mtime_ns)
    except Exception as error:  # reported by the parent, which goes on with the others
        try:
            os.remove(partial)
        except OSError:
            pass
        return row["file"], str(error), None


def make_group(job):
    """The files of one manifest row: its sizes share a folder for what they draw alike."""
    files, out, layouts = job
    LAYOUTS.update(layouts)
    with tempfile.TemporaryDirectory(prefix="assets_") as tmp:
        return [make_file(row, out, tmp) for row in files]


def init_worker(convert, svgs=None, emoji_source=None):
    global CONVERT, EMOJI_SOURCE
    CONVERT = convert
    NOTO_SVG.update(svgs or {})
    EMOJI_SOURCE = emoji_source or EMOJI_SOURCE


# ---------------------------------------------------------------- third-party licences

LICENCE_LIST = "THIRD-PARTY.md"


# The fonts the pictures' texts are drawn with, and what for.
DRAWING_FONTS = {FONT_BOLD: "labels drawn into pictures", FONT_REGULAR: "labels drawn into pictures",
                 FONT_ROUND: "titles drawn into pictures", FONT_SYMBOL: "button symbols drawn into pictures"}


def debian_package(path):
    done = subprocess.run(["dpkg-query", "-S", os.path.realpath(path)], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL)
    return done.stdout.decode().split(":")[0].strip() if done.returncode == 0 else None


def third_party(rows, emoji_source):
    """Every third-party work the assets hold a copy of or were drawn with: (title, how the
    game uses it, where it comes from, its licence file), one a work."""
    fonts = {}  # file -> how it is used
    for row in rows:
        if row["kind"] == "font":
            fonts.setdefault(row["text"], []).append(f"copied as {row['name']}")
    for path, use in DRAWING_FONTS.items():
        fonts.setdefault(path, []).append(use)
    works = []
    if emoji_source == EMOJI_VECTOR:
        works.append(("Noto Emoji (SVG)", "the emoji pictures, drawn from its vectors",
                      f"{NOTO_SOURCE}, as npm's {NOTO_PACKAGE} {NOTO_VERSION}, Apache-2.0",
                      "/usr/share/common-licenses/Apache-2.0"))
    else:
        fonts.setdefault(EMOJI_FONT_FILE, []).append("the emoji pictures, drawn from its bitmaps")
    for path in sorted(fonts):
        package = debian_package(path) or "unknown package"
        works.append((os.path.basename(path), ", ".join(sorted(set(fonts[path]))),
                      f"Debian package {package} ({path})", f"/usr/share/doc/{package}/copyright"))
    return works


def write_licences(folder, works):
    """The list of works and each one's licence, beside the game's documentation; a file is
    written only when it would change, so a rebuild with nothing new writes nothing."""
    os.makedirs(folder, exist_ok=True)
    lines = ["# Third-party works in the game's assets", ""]
    wanted = {LICENCE_LIST}
    for title, use, source, licence in works:
        copy = re.sub(r"[^A-Za-z0-9.]+", "-", title).strip("-") + ".LICENSE"
        lines.append(f"- {title}: {use}. From {source}. Licence: {copy}")
        wanted.add(copy)
        text = open(licence, "rb").read() if os.path.exists(licence) else b"(licence file missing)\n"
        write_if_changed(os.path.join(folder, copy), text)
    write_if_changed(os.path.join(folder, LICENCE_LIST), ("\n".join(lines) + "\n").encode())
    for name in os.listdir(folder):
        if name not in wanted:
            os.remove(os.path.join(folder, name))


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    replace_file(path, data)


def recorded_emoji_source(files, record):
    """The emoji source the recorded emoji pictures were drawn from."""
    for f in files:
        mine = record.get(f["file"])
        if uses_emoji(f) and mine:
            return EMOJI_VECTOR if mine[0] == fingerprint(f, EMOJI_VECTOR) else EMOJI_BITMAP
    return EMOJI_SOURCE


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="assets root to fill")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    parser.add_argument("--force", action="store_true", help="rewrite every file this generator wrote")
    parser.add_argument("--cache", default=os.path.join(tempfile.gettempdir(), "french_quiz_npm"),
                        help="where the emoji vectors' npm tarball is kept (a build tree's folder)")
    parser.add_argument("--licenses", help="folder to write the third-party list and licences into")
    args = parser.parse_args()
    out = os.path.abspath(args.out)

    rows = read_manifest()
    files = file_rows(rows)

    def licences(record):
        # The list follows what the recorded pictures were drawn from.
        if args.licenses:
            write_licences(args.licenses, third_party(rows, recorded_emoji_source(files, record)))

    record = read_record(out)
    todo, _, stale = plan(files, out, record, args.force)
    if not todo and not stale:  # the usual build: everything is there
        licences(record)
        return 0

    os.makedirs(out, exist_ok=True)
    # Several build trees may share one assets root: one generator at a time, and the
    # later one plans again once the earlier one has finished.
    lock = os.open(out, os.O_RDONLY)  # the folder itself, so no lock file is left behind
    fcntl.flock(lock, fcntl.LOCK_EX)
    record = read_record(out)
    todo, disowned, stale = plan(files, out, record, args.force)
    # The vectors are fetched only when an emoji picture is to be drawn.
    global EMOJI_SOURCE
    if any(uses_emoji(f) for f in todo):
        tarball, why = noto_tarball(args.cache)
        if tarball:
            NOTO_SVG.update(noto_svgs(tarball, sorted({EMOJI[k] for k in EMOJI})))
        else:
            print(f"generate_assets: no emoji vectors ({why}); drawing emoji from the bitmap font", file=sys.stderr)
            EMOJI_SOURCE = EMOJI_BITMAP
            todo, disowned, stale = plan(files, out, record, args.force)
    for name in disowned:
        del record[name]
    for name in stale:
        try:
            os.remove(os.path.join(out, name))
        except FileNotFoundError:
            pass  # only its record was left
        del record[name]
    if not todo:
        if disowned or stale:
            write_record(out, record)
        licences(record)
        return 0

    lacking = missing_tools()
    if lacking:
        packages = sorted({TOOLS[t] for t in lacking})
        print(f"generate_assets: missing {', '.join(lacking)}; apt-get install {' '.join(packages)}"
              " (all packages: tools/asset-packages.txt)", file=sys.stderr)
        return 1

    started = time.monotonic()
    print(f"generate_assets: writing {len(todo)} of {len(files)} files into {out}", flush=True)
    # Claim the files first: should the run die half way, they still count as ours and are redone.
    with open(os.path.join(out, RECORD), "a", encoding="utf-8") as f:
        for row in todo:
            f.write(f"{row['file']}\tpending\t-1\t-1\n")
    groups = {}
    for row in todo:
        groups.setdefault(row["name"], []).append(row)
    # The long recipes first, so they do not finish last on an otherwise idle pool.
    jobs = sorted(groups.values(), key=lambda files: (files[0]["role"] not in ("music", "applause"), -len(files)))
    failures = []
    convert = find_convert()
    init_worker(convert)
    with multiprocessing.Pool(max(1, args.jobs), initializer=init_worker,
                              initargs=(convert, NOTO_SVG, EMOJI_SOURCE)) as pool:
        with open(os.path.join(out, RECORD), "a", encoding="utf-8") as log:
            # Labels drawn at one size with their peers are measured once, before the files.
            keys = sorted({label[1] for row in todo if row["role"] in LABELLED for label in category_labels(row)})
            layouts = dict(zip(keys, pool.starmap(measure_layout, keys)))
            work = [(files, out, layouts if files[0]["role"] in LABELLED else {}) for files in jobs]
            for done in pool.imap_unordered(make_group, work):
                for name, error, entry in done:
                    if error:
                        failures.append(name)
                        print(f"generate_assets: {name}: {error}", file=sys.stderr, flush=True)
                        record[name] = ("failed", -1, -1)
                    else:
                        record[name] = entry
                        log.write(f"{name}\t{entry[0]}\t{entry[1]}\t{entry[2]}\n")
                log.flush()
    write_record(out, record)
    licences(record)
    print(f"generate_assets: done in {time.monotonic() - started:.1f} s"
          + (f", {len(failures)} failed" if failures else ""), flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
