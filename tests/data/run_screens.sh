#!/usr/bin/env bash
# Plays tests/data/screens.script on the SDL backend with no display and no
# sound card, keeps its screenshots in BUILD_DIR/screenshots/, and checks that
# none is blank and that the quiz pictures stand in their slots.
#   run_screens.sh FRENCH_QUIZ SOURCE_DIR BUILD_DIR
set -euo pipefail
exe=$1 src=$2 out=$3
tools=$src/tools
shots=$out/screenshots
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

names=(start grid page level_four level_empty level_two results)
mkdir -p "$shots"
for name in "${names[@]}"; do
  rm -f "$shots/$name.png"
done
cd "$out"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$exe" --script "$src/tests/data/screens.script" --data-dir "$tmp/documents" \
  --assets "$src/assets" --seed 7 >"$shots/screens.log"

python3 "$tools/check_screens.py" --log "$shots/screens.log" --empty "$shots/level_empty.png" \
  --four "$shots/level_four.png" --two "$shots/level_two.png" \
  "$shots/start.png" "$shots/grid.png" "$shots/page.png" "$shots/results.png"
