#!/usr/bin/env bash
# Runs the game's executable with bad options and checks that each is refused
# with exit 2 and one line on standard error before anything opens.
#   run_options.sh FRENCH_QUIZ
set -uo pipefail
exe=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
  echo "options: $1" >&2
  failed=1
}

mkdir -p "$tmp/home" "$tmp/dir"
# Each bad option is tried with no display: once with no SDL driver named (a
# window would first print "no display: drawing offscreen"), once with a sound
# driver that does not exist (opening the sound device, scripted runs too,
# would print that it falls back to the dummy one). Either line makes stderr
# more than one line; nothing may be written under HOME either. A run that
# started the game anyway is cut short by timeout, and fails.
plain=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u XDG_DATA_HOME
  HOME="$tmp/home")
nodriver=("${plain[@]}" SDL_AUDIODRIVER=no_such_driver)
refused() { # NAME ENV... -- ARGS...
  local name=$1 env=()
  shift
  while [ "$1" != -- ]; do
    env+=("$1")
    shift
  done
  shift
  local prefix
  for prefix in plain nodriver; do
    local -n run=$prefix
    rm -rf "$tmp/home" && mkdir "$tmp/home"
    "${run[@]}" env "${env[@]}" timeout -s KILL 30 "$exe" "$@" >"$tmp/out" 2>"$tmp/err"
    local rc=$?
    [ "$rc" -eq 2 ] || fail "$name ($prefix): exit $rc, not 2: $(cat "$tmp/err")"
    [ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "$name ($prefix): not one line on stderr: $(cat "$tmp/err")"
    [ -s "$tmp/out" ] && fail "$name ($prefix): printed on stdout: $(head -n 3 "$tmp/out")"
    [ -z "$(ls -A "$tmp/home")" ] || fail "$name ($prefix): wrote into HOME: $(ls -A "$tmp/home")"
  done
}

refused "unknown first scene" -- --first-scene nosuchscene
refused "unknown first scene, headless" -- --headless --first-scene nosuchscene
refused "screen without a height" -- --screen 960
refused "screen of zero width" -- --screen 0x640
refused "screen larger than any window" -- --screen 100000x100000
refused "seed that is a word" -- --seed x
refused "negative seed" -- --seed -1
refused "seed out of range" -- --seed 4294967296
refused "script that is a folder" -- --script "$tmp/dir"
refused "script that is missing" -- --script "$tmp/none"
refused "empty data dir" -- --data-dir ""
refused "unknown option" -- --no-such-option
refused "neither HOME nor XDG_DATA_HOME" -u HOME --
refused "relative XDG_DATA_HOME, no HOME" -u HOME XDG_DATA_HOME=here --

# Where the windowed game sends its trace and its problems is checked by
# AppConsole in the unit tests, without a running window.

[ "$failed" -eq 0 ] && echo "options ok"
exit "$failed"
