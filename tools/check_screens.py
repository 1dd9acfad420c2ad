#!/usr/bin/env python3
"""Checks the screenshots of tests/data/screens.script.

    python3 tools/check_screens.py --log LOG --empty PNG --four PNG --two PNG [PNG...]

Every PNG named must be non-blank (the rule of check_png.py). Then the two quiz
frames are held against EMPTY, a frame of a level whose picture layer is not
shown yet: the background, buttons and clouds are drawn the same way in both,
so wherever a picture stands the pixels differ, and wherever none stands they
match. No look of the pictures is assumed, so real art passes as the stand-in
cards do.

  FOUR  every slot differs from the background around its centre;
  TWO   the middle row differs in both columns, and the rest of the four
        slots' area is background.

LOG is the event log of the same run. Its `state` lines give the content size;
its first two level dumps (`dump game_C_L`), taken right after FOUR and TWO,
must show the pictures where the frames do: in FOUR the right picture and three
others on the four slot centres, in TWO the right picture and the one of the
diagonally opposite slot moved to the middle row and the other two hidden.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_png  # noqa: E402

PICTURE_W, PICTURE_H = 186, 114
# A pixel differs when a channel moves by more than this; frames of one renderer
# match exactly where nothing changed.
PIXEL_TOLERANCE = 16
# Share of a region's pixels that differ: at least FULL for a picture, at most
# EMPTY for plain background.
FULL, EMPTY = 0.5, 0.01
# The probed part of a picture: its middle, clear of its neighbours' edges.
INNER = 0.7
# Kept clear around a moved picture when its surroundings are probed.
MARGIN = 4
POSITION_SLACK = 0.5  # dump numbers carry two decimals

LEVEL_DUMP = re.compile(r"^@\d+ dump (game_\d+_\d+)$")
OBJ = re.compile(r"^@\d+ +obj (\S+) (\S+) (.*)$")
STATE = re.compile(r"^@\d+ state (\w+)=(\S*)$")


class Geometry:
    """Slot places in content units, from the screen metrics."""

    def __init__(self, w, h):
        self.layer_y = h / 14  # the picture layer lies this much lower
        self.columns = (w / 7 * 2 + 9, w / 7 * 5 - 9)
        self.rows = (h / 7 * 2 + 12 + self.layer_y, h / 7 * 5 - 11 + self.layer_y)
        self.moved_y = h / 10 * 4 + self.layer_y

    def centre(self, slot):
        """Slots 1 top left, 2 top right, 3 bottom left, 4 bottom right."""
        return self.columns[(slot - 1) % 2], self.rows[(slot - 1) // 2]

    @staticmethod
    def column(slot):
        return (slot - 1) % 2


def partner(slot):
    return 5 - slot  # diagonally opposite: 1 and 4, 2 and 3


class Frame:
    def __init__(self, path, content_w):
        self.path = path
        width, height, self.bpp, self.rows = check_png.decode(path)
        self.size = (width, height)
        self.scale = width / content_w  # pixels per content unit

    def share_differing(self, other, box):
        """Share of the pixels of box (content units: left, top, right, bottom)
        in which this frame and other differ."""
        width, height = self.size
        left, top, right, bottom = (round(v * self.scale) for v in box)
        left, top = max(left, 0), max(top, 0)
        right, bottom = min(right, width), min(bottom, height)
        if right <= left or bottom <= top:
            raise ValueError("empty region %r" % (box,))
        bpp, differing = self.bpp, 0
        for y in range(top, bottom):
            mine, theirs = self.rows[y], other.rows[y]
            for i in range(left * bpp, right * bpp, bpp):
                for c in range(3):
                    if abs(mine[i + c] - theirs[i + c]) > PIXEL_TOLERANCE:
                        differing += 1
                        break
        return differing / ((right - left) * (bottom - top))


def box_around(x, y, w, h):
    return (x - w / 2, y - h / 2, x + w / 2, y + h / 2)


def inner_box(x, y):
    return box_around(x, y, PICTURE_W * INNER, PICTURE_H * INNER)


def read_log(path):
    """Returns (state values, list of (scene, {name: fields}) of level dumps)."""
    state, dumps = {}, []
    current = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            m = STATE.match(line)
            if m:
                state.setdefault(m.group(1), m.group(2))
                continue
            m = LEVEL_DUMP.match(line)
            if m:
                current = {}
                dumps.append((m.group(1), current))
                continue
            m = OBJ.match(line)
            if m and current is not None:
                fields = dict(re.findall(r"(\w+)=(\S+)", m.group(3)))
                current[m.group(1)] = fields
                continue
            current = None
    return state, dumps


def at(fields, x, y):
    return (
        abs(float(fields["x"]) - x) <= POSITION_SLACK
        and abs(float(fields["y"]) - y) <= POSITION_SLACK
    )


def shown(fields):
    return fields.get("visible") == "1" and float(fields.get("ealpha", "0")) > 0


def pictures_of(objects):
    """{slot: fields} of the wrong pictures and the right picture's fields."""
    wrong = {}
    for name, fields in objects.items():
        m = re.fullmatch(r"object_([1-4])", name)
        if m:
            wrong[int(m.group(1))] = fields
    return wrong, objects.get("correctObject")


def check_four_dump(geo, objects, problems):
    wrong, right = pictures_of(objects)
    if right is None or len(wrong) != 3:
        problems.append("four pictures: want correctObject and three object_N, got %s"
                        % sorted(objects))
        return
    target = ({1, 2, 3, 4} - set(wrong)).pop()
    for slot, fields in list(wrong.items()) + [(target, right)]:
        x, y = geo.centre(slot)
        if not shown(fields) or not at(fields, x, y):
            problems.append("four pictures: slot %d wants a picture shown at (%.2f, %.2f), "
                            "the dump has %s" % (slot, x, y, fields))


def check_two_dump(geo, objects, problems):
    wrong, right = pictures_of(objects)
    if right is None or len(wrong) != 3:
        problems.append("two pictures: want correctObject and three object_N, got %s"
                        % sorted(objects))
        return None
    target = ({1, 2, 3, 4} - set(wrong)).pop()
    other = partner(target)
    for slot, fields in [(target, right), (other, wrong[other])]:
        x = geo.columns[geo.column(slot)]
        if not shown(fields) or not at(fields, x, geo.moved_y):
            problems.append("two pictures: the picture of slot %d wants to be shown at "
                            "(%.2f, %.2f), the dump has %s" % (slot, x, geo.moved_y, fields))
    for slot, fields in wrong.items():
        if slot != other and shown(fields):
            problems.append("two pictures: object_%d is shown, but only the target (slot %d) "
                            "and its diagonal partner (slot %d) may be" % (slot, target, other))
    return target


def check_four_frame(geo, frame, empty, problems):
    for slot in (1, 2, 3, 4):
        share = frame.share_differing(empty, inner_box(*geo.centre(slot)))
        if share < FULL:
            problems.append("%s: slot %d looks like the background (%.0f%% of its middle "
                            "differs)" % (frame.path, slot, 100 * share))


def check_two_frame(geo, frame, empty, problems):
    top = geo.rows[0] - PICTURE_H / 2
    bottom = geo.rows[1] + PICTURE_H / 2
    above = geo.moved_y - PICTURE_H / 2 - MARGIN
    below = geo.moved_y + PICTURE_H / 2 + MARGIN
    for column, x in enumerate(geo.columns):
        share = frame.share_differing(empty, inner_box(x, geo.moved_y))
        if share < FULL:
            problems.append("%s: no picture in the middle row, %s column (%.0f%% differs)"
                            % (frame.path, ("left", "right")[column], 100 * share))
        # The rest of both slots of the column must be plain background.
        left, right = x - PICTURE_W / 2 + MARGIN, x + PICTURE_W / 2 - MARGIN
        for name, box in (("above", (left, top, right, above)),
                          ("below", (left, below, right, bottom))):
            share = frame.share_differing(empty, box)
            if share > EMPTY:
                problems.append("%s: something is drawn %s the %s picture (%.1f%% differs)"
                                % (frame.path, name, ("left", "right")[column], 100 * share))


def load(path, content_w):
    """The frame of path, or the reason it fails check_png's rule."""
    try:
        frame = Frame(path, content_w)
    except OSError as e:
        return None, "%s: cannot read: %s" % (path, e.strerror)
    except check_png.PngError as e:
        return None, "%s: %s" % (path, e)
    colours = check_png.distinct_colours(frame.bpp, frame.rows, check_png.MIN_COLOURS)
    if colours < check_png.MIN_COLOURS:
        return None, "%s: blank: %d colours" % (path, colours)
    return frame, None


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--log", required=True)
    parser.add_argument("--empty", required=True)
    parser.add_argument("--four", required=True)
    parser.add_argument("--two", required=True)
    parser.add_argument("others", nargs="*")
    args = parser.parse_args(argv[1:])

    state, dumps = read_log(args.log)
    try:
        w, h = float(state["screenW"]), float(state["screenH"])
    except (KeyError, ValueError):
        print("%s: no state line with screenW and screenH" % args.log, file=sys.stderr)
        return 1

    problems, frames = [], {}
    for path in [args.empty, args.four, args.two] + args.others:
        frames[path], problem = load(path, w)
        if problem:
            problems.append(problem)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    empty, four, two = frames[args.empty], frames[args.four], frames[args.two]
    for frame in (empty, four, two):
        width, height = frame.size
        if abs(width / w - height / h) > 1e-6 or frame.size != empty.size:
            problems.append("%s: %dx%d is not the %gx%g content scaled like the others"
                            % (frame.path, width, height, w, h))

    if len(dumps) < 2:
        problems.append("%s: want two level dumps, found %d" % (args.log, len(dumps)))
    geo = Geometry(w, h)
    if not problems:
        check_four_dump(geo, dumps[0][1], problems)
        check_two_dump(geo, dumps[1][1], problems)
        check_four_frame(geo, four, empty, problems)
        check_two_frame(geo, two, empty, problems)
    if not problems:
        # The rule must refuse a level without pictures and four pictures where
        # two belong, or the pass above would prove nothing.
        for check, frame in ((check_four_frame, empty), (check_two_frame, four)):
            refused = []
            check(geo, frame, empty, refused)
            if not refused:
                problems.append("%s passes %s: the frames are too alike to tell anything"
                                % (frame.path, check.__name__))

    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    print("screens ok: %d frames, four pictures in %s, two in %s"
          % (len(frames), dumps[0][0], dumps[1][0]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
