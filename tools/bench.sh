#!/usr/bin/env bash
# Speed and memory of the desktop game, each figure beside a yardstick measured
# in the same run (these machines are shared and noisy): a raw SDL program of
# our own (tools/bench/raw_sdl.c) for idle CPU, click latency and start-up, two
# levels alternated for memory, a script of bare waits for script speed, the
# number of asset names for file look-ups. Not a test; CI does not run it.
#   tools/bench.sh [BUILD_DIR]     (default: build; a release-like build)
# Runs the game in a real X window under Xvfb with Mesa's software GL. Missing
# tools (xvfb, xauth, strace) are installed with apt-get, after saying so.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
exe=$build/french_quiz
[ -x "$exe" ] || { echo "bench: no $exe; build first" >&2; exit 1; }
tmp=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT

missing=()
command -v Xvfb >/dev/null || missing+=(xvfb xauth)
command -v strace >/dev/null || missing+=(strace)
[ -x /usr/bin/time ] || missing+=(time)
if [ ${#missing[@]} -gt 0 ]; then
  echo "bench: installing ${missing[*]} from Debian with apt-get" >&2
  sudo=; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get install -y "${missing[@]}" >/dev/null
fi

# The yardstick, the probe (first present; each play and the mixed buffer after
# it) and the clicker.
flags=$(pkg-config --cflags sdl2 SDL2_mixer SDL2_image)
cc -O2 "$src/tools/bench/raw_sdl.c" -o "$tmp/raw_sdl" $flags \
  $(pkg-config --libs sdl2 SDL2_image SDL2_mixer)
cc -O2 -shared -fPIC "$src/tools/bench/probe.c" -o "$tmp/probe.so" $flags -ldl
cc -O2 "$src/tools/bench/click.c" -o "$tmp/click" -lX11 -l:libXtst.so.6

display=99
while [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb :$display -screen 0 960x640x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=:$display LIBGL_ALWAYS_SOFTWARE=1
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break || sleep 0.1; done 2>/dev/null
sleep 0.5

assets=$src/assets
docs=$tmp/docs
images=("$assets/images/start_background.jpg" "$assets/images/start_title.png"
  "$assets/images/start_guy.png" "$assets/images/start_button.png")
sound=$assets/audio/audio_appear.mp3
game=("$exe" --assets "$assets" --data-dir "$docs" --seed 7)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "x%.2f", a / b; else print "-" }'; }
row() { printf '%-44s %12s %12s %9s\n' "$1" "$2" "$3" "$(ratio "$4" "$5")"; }
# On-CPU time of every thread of a process, in ms (schedstat counts in ns,
# where /proc/PID/stat only has 10 ms ticks).
cpuMs() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%.3f", ns / 1e6 }'; }

# CPU per second of a process once it has settled, over a few seconds.
stillCpu() {
  "$@" >/dev/null 2>&1 &
  local pid=$!
  pids+=($pid)
  sleep 4
  local a b
  a=$(cpuMs $pid)
  sleep 5
  b=$(cpuMs $pid)
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", (b - a) / 5 }'
}

# Median and max ms from each click to the end of the next mixer callback that
# starts after a play.
clickMs() {
  local log=$tmp/click.log
  rm -f "$log"
  PROBE_LOG=$log LD_PRELOAD=$tmp/probe.so "$@" >/dev/null 2>&1 &
  local pid=$!
  pids+=($pid)
  sleep 4
  "$tmp/click" "$clickX" "$clickY" 30 >>"$log"
  sleep 0.5
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  sort -k2,2n "$log" | awk '
    $1 == "click" { t = $2; open = 1 }
    $1 == "mixed" && open { d[n++] = ($2 - t) / 1e6; open = 0 }
    END {
      if (n == 0) { print "- -"; exit }
      for (i = 0; i < n; i++) for (j = i + 1; j < n; j++) if (d[j] < d[i]) { x = d[i]; d[i] = d[j]; d[j] = x }
      printf "%.1f %.1f\n", (n % 2 ? d[int(n / 2)] : (d[n / 2 - 1] + d[n / 2]) / 2), d[n - 1]
    }'
}

# Median ms from launch to the first present, over five launches.
startMs() {
  local runs=()
  for _ in 1 2 3 4 5; do
    local log=$tmp/start.log
    rm -f "$log"
    local t0
    t0=$(date +%s%N)
    PROBE_LOG=$log LD_PRELOAD=$tmp/probe.so "$@" >/dev/null 2>&1 &
    local pid=$!
    pids+=($pid)
    for _ in $(seq 300); do grep -q present "$log" 2>/dev/null && break || sleep 0.01; done
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    runs+=("$(awk -v t0="$t0" '$1 == "present" { printf "%.1f", ($2 - t0) / 1e6 }' "$log")")
  done
  printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p
}

echo "bench: $exe on Xvfb :$display, Mesa software GL; $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
printf '%-44s %12s %12s %9s\n' figure game yardstick ratio

# 1. A still screen.
raw=$(stillCpu "$tmp/raw_sdl" dummy "$sound" "${images[@]}")
for scene in menu_game game_1_1 game_1_end; do
  ms=$(stillCpu "${game[@]}" --first-scene $scene)
  row "CPU ms per second, still $scene" "$ms" "$raw" "$ms" "$raw"
done

# 2. Click to mixed buffer, on the level's replay button (it plays on touch
# began). The screen is the window's size, so the centred window is at 0,0.
read -r bx by < <(printf 'wait 2000\ndump\n' | "${game[@]}" --headless --first-scene game_1_1 --script - |
  awk '/obj buttonReplay image/ { for (i = 1; i <= NF; i++) { if ($i ~ /^x=/) x = substr($i, 3); if ($i ~ /^y=/) y = substr($i, 3) } print x, y; exit }')
clickX=$(awk -v v="$bx" 'BEGIN { printf "%d", v * 2 }') # the 960x640 window is twice the content
clickY=$(awk -v v="$by" 'BEGIN { printf "%d", v * 2 }')
read -r gmed gmax < <(clickMs "${game[@]}" --first-scene game_1_1)
read -r rmed rmax < <(clickMs "$tmp/raw_sdl" dummy "$sound" "${images[@]}")
row "click to mixed buffer, median ms" "$gmed" "$rmed" "$gmed" "$rmed"
row "click to mixed buffer, max ms" "$gmax" "$rmax" "$gmax" "$rmax"

# 3. Start-up to the first present, with no sound card (as here) and with ALSA's
# null device standing in for one.
g=$(startMs "${game[@]}")
r=$(startMs "$tmp/raw_sdl" dummy "$sound" "${images[@]}")
row "start-up ms, no sound card" "$g" "$r" "$g" "$r"
mkdir -p "$tmp/card"
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$tmp/card/.asoundrc"
g=$(HOME=$tmp/card startMs "${game[@]}")
r=$(HOME=$tmp/card startMs "$tmp/raw_sdl" default "$sound" "${images[@]}")
row "start-up ms, ALSA null device as the card" "$g" "$r" "$g" "$r"

# 4. Peak RSS of a scripted SDL run over all 120 levels, one screenshot each,
# against the same number of levels alternating between two.
levels() {
  for c in $(seq 12); do for l in $(seq 10); do echo "$c $l"; done; done
}
shots() { awk -v out="$tmp/shot.png" '{ printf "set currentScore 0\ngoto game_%d_%d\nwait 4000\nscreenshot %s\n", $1, $2, out }'; }
levels | shots >"$tmp/all.script"
levels | awk '{ print 1, (NR % 2) + 1 }' | shots >"$tmp/two.script"
rss() { /usr/bin/time -f %M "$exe" --assets "$assets" --data-dir "$docs" --seed 7 --script "$1" 2>&1 >/dev/null | tail -1; }
all=$(rss "$tmp/all.script")
two=$(rss "$tmp/two.script")
row "peak RSS MiB, 120 levels scripted on SDL" "$((all / 1024))" "$((two / 1024))" "$all" "$two"

# 5. Headless script lines per second, 100k lines, against 100k bare waits.
levels | awk '{ printf "set currentScore 0\ngoto game_%d_%d\nwait 700\ntap 146 126\nwait 400\n", $1, $2 }' >"$tmp/cycle"
: >"$tmp/big.script"
while [ "$(wc -l <"$tmp/big.script" 2>/dev/null || echo 0)" -lt 100000 ]; do cat "$tmp/cycle" >>"$tmp/big.script"; done
head -n 100000 "$tmp/big.script" >"$tmp/lines.script"
seq 100000 | awk '{ print "wait 1" }' >"$tmp/waits.script"
perSecond() {
  local t0 t1
  t0=$(date +%s%N)
  "${game[@]}" --headless --script "$1" >/dev/null
  t1=$(date +%s%N)
  awk -v t="$(((t1 - t0) / 1000))" 'BEGIN { printf "%.0f", 100000 / (t / 1e6) }'
}
g=$(perSecond "$tmp/lines.script")
r=$(perSecond "$tmp/waits.script")
row "headless script lines per second" "$g" "$r" "$g" "$r"

# 6. stat() calls of that script on asset files, against the distinct asset
# names among them: one look-up per name is the floor.
strace -f -qq -e trace=stat,lstat,newfstatat,statx -o "$tmp/strace" "$exe" --assets "$assets" \
  --data-dir "$docs" --seed 7 --headless --script "$tmp/lines.script" >/dev/null
calls=$(grep -c "\"$assets/" "$tmp/strace" || true)
names=$(grep -o "\"$assets/[^\"]*\"" "$tmp/strace" | sort -u | wc -l)
row "stat() calls on assets, 100k-line headless" "$calls" "$names" "$calls" "$names"
