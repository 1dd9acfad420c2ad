#!/usr/bin/env bash
# Plays tests/data/journey.script headless and checks that the full score was
# stored and that the grid it returns to shows it as three gold stars.
#   run_journey.sh FRENCH_QUIZ SOURCE_DIR
set -euo pipefail
exe=$1 src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "journey: $1" >&2
  tail -n 40 "$tmp/log" >&2
  exit 1
}
"$exe" --headless --script "$src/tests/data/journey.script" --data-dir "$tmp/documents" \
  --seed 3 >"$tmp/log" || fail "the script stopped with exit code $?"
grep -qF 'file.append player.txt highScore_game_2=10,' "$tmp/log" ||
  fail "the full score of category 2 was not stored"
# Everything after the last dump line is the grid the run came back to.
last=$(grep -n ' dump ' "$tmp/log" | tail -n 1 | cut -d: -f1)
[ -n "$last" ] || fail "no dump"
tail -n "+$last" "$tmp/log" >"$tmp/grid"
grep -q ' dump menu_game$' "$tmp/grid" || fail "the run did not end on the grid"
for i in 1 2 3; do
  grep -qE "obj game_2_star_$i image .* alpha=1 .*src=images/star\.png$" "$tmp/grid" ||
    fail "star $i of category 2 is not gold"
  # The other categories were not played.
  grep -qE "obj game_1_star_$i image .*src=images/star_white\.png$" "$tmp/grid" ||
    fail "star $i of category 1 is not white"
done
echo "journey ok"
