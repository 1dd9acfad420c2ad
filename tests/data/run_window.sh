#!/usr/bin/env bash
# The scripted window commands of the SDL backend, by the game's executable
# with no display and no sound card: a resize, the fullscreen keys, and Ctrl+Q
# ending the run with exit 0 once the score is on disk; the headless backend
# refuses both commands.
#   run_window.sh FRENCH_QUIZ SOURCE_DIR
set -euo pipefail
exe=$1 src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

fail() {
  echo "window: $1" >&2
  [ -f "$tmp/log" ] && tail -n 20 "$tmp/log" >&2
  exit 1
}

# Plays stdin on the SDL backend; the exit code goes to $tmp/rc.
play() {
  set +e
  "$exe" --script - --data-dir "$tmp/documents" --assets "$src/assets" --seed 5 "$@" \
    >"$tmp/log" 2>"$tmp/err"
  echo $? >"$tmp/rc"
  set -e
}

play --first-scene game_1_1 <<SCRIPT
wait 1500
window 1280 720
screenshot $tmp/wide.png
key F11
key alt+return
key escape
set currentScore 10
goto game_1_end
wait 2500
key ctrl+q
state
SCRIPT
[ "$(cat "$tmp/rc")" = 0 ] || fail "ctrl+q did not end the run with exit 0"
python3 "$src/tools/check_png.py" "$tmp/wide.png" >/dev/null || fail "the resized frame is blank"
python3 - "$tmp/wide.png" <<'PY' || fail "the screenshot is not 1280x720"
import struct, sys
w, h = struct.unpack(">II", open(sys.argv[1], "rb").read()[16:24])
sys.exit(0 if (w, h) == (1280, 720) else 1)
PY
grep -q ' state ' "$tmp/log" && fail "lines after ctrl+q were played"
grep -qF 'highScore_game_1=10,' "$tmp/documents/player.txt" || fail "the score is not on disk"

# Lines the window cannot carry out end the script with exit 2 and an error.
expect_error() {
  local want=$1
  shift
  [ "$(cat "$tmp/rc")" = 2 ] || fail "exit $(cat "$tmp/rc"), not 2, for: $want"
  grep -qF "error line 1: $want" "$tmp/log" || fail "no error line: $want"
}
echo "key nosuchkey" | play
expect_error "unknown key nosuchkey"
echo "window 0 600" | play
expect_error "expected: window W H"
for line in "window 800 600" "key F11"; do
  set +e
  echo "$line" | "$exe" --headless --script - --data-dir "$tmp/documents" >"$tmp/log"
  echo $? >"$tmp/rc"
  set -e
  expect_error "${line%% *} needs the SDL backend"
done
echo "window: ok"
