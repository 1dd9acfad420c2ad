#!/usr/bin/env python3
"""Checks that each PNG file given exists, decodes, and is not blank.

    python3 tools/check_png.py FILE...

Blank means fewer than MIN_COLOURS distinct colours: a frame that drew
nothing (all black, or one flat fill) fails. Reads 8-bit RGB and RGBA,
non-interlaced, with every filter type. Exits 0 when all files pass.
"""

import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
MIN_COLOURS = 3
CHANNELS = {2: 3, 6: 4}  # colour type -> samples per pixel


class PngError(Exception):
    pass


def chunks(data):
    pos = len(SIGNATURE)
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        body = data[pos + 8 : pos + 8 + length]
        crc = data[pos + 8 + length : pos + 12 + length]
        if len(body) != length or len(crc) != 4:
            raise PngError("truncated chunk " + kind.decode("latin-1"))
        if struct.unpack(">I", crc)[0] != zlib.crc32(kind + body) & 0xFFFFFFFF:
            raise PngError("bad checksum in chunk " + kind.decode("latin-1"))
        yield kind, body
        pos += 12 + length
        if kind == b"IEND":
            return
    raise PngError("no IEND chunk")


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows = []
    prev = bytearray(stride)
    pos = 0
    for _ in range(height):
        if pos + 1 + stride > len(raw):
            raise PngError("image data too short")
        kind = raw[pos]
        line = bytearray(raw[pos + 1 : pos + 1 + stride])
        pos += 1 + stride
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                upleft = prev[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + paeth(left, prev[i], upleft)) & 0xFF
        elif kind != 0:
            raise PngError("unknown filter type %d" % kind)
        rows.append(bytes(line))
        prev = line
    return rows


def decode(path):
    """Returns (width, height, samples per pixel, rows of bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(SIGNATURE):
        raise PngError("not a PNG file")
    header, idat = None, []
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
    if header is None:
        raise PngError("no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS:
        raise PngError("only 8-bit RGB or RGBA is read (depth %d, colour type %d)" % (depth, colour))
    if interlace:
        raise PngError("interlaced images are not read")
    if width == 0 or height == 0:
        raise PngError("empty image")
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error as e:
        raise PngError("bad image data: %s" % e)
    bpp = CHANNELS[colour]
    return width, height, bpp, unfilter(raw, width, height, bpp)


def distinct_colours(bpp, rows, enough):
    seen = set()
    for row in rows:
        for i in range(0, len(row), bpp):
            seen.add(row[i : i + bpp])
        if len(seen) >= enough:
            break
    return len(seen)


def check(path):
    try:
        width, height, bpp, rows = decode(path)
    except OSError as e:
        return "cannot read: %s" % e.strerror
    except PngError as e:
        return str(e)
    colours = distinct_colours(bpp, rows, MIN_COLOURS)
    if colours < MIN_COLOURS:
        return "blank: %d colour%s in %dx%d" % (colours, "" if colours == 1 else "s", width, height)
    return None


def main(argv):
    if len(argv) < 2:
        print("usage: check_png.py FILE...", file=sys.stderr)
        return 2
    failed = False
    for path in argv[1:]:
        problem = check(path)
        if problem:
            print("%s: %s" % (path, problem), file=sys.stderr)
            failed = True
        else:
            print("%s: ok" % path)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
