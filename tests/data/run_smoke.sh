#!/usr/bin/env bash
# Plays tests/data/smoke.script on the SDL backend with no display and no
# sound card, and checks that the screenshot it takes is a non-blank PNG.
#   run_smoke.sh FRENCH_QUIZ SOURCE_DIR BUILD_DIR
set -euo pipefail
exe=$1 src=$2 out=$3
tools=$src/tools
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The checker must refuse a blank frame, or a pass here would prove nothing.
python3 - "$tmp/blank.png" <<'PY'
import struct, sys, zlib
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
rows = b"".join(b"\0" + b"\0\0\0" * 8 for _ in range(8))
with open(sys.argv[1], "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 8, 8, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PY
if python3 "$tools/check_png.py" "$tmp/blank.png" >/dev/null 2>&1; then
  echo "check_png.py passed a blank frame" >&2
  exit 1
fi

mkdir -p "$out/screenshots"
rm -f "$out/screenshots/smoke.png"
cd "$out"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$exe" --script "$src/tests/data/smoke.script" --data-dir "$tmp/documents" \
  --assets "$src/assets" --seed 1
python3 "$tools/check_png.py" "$out/screenshots/smoke.png"
