#!/usr/bin/env bash
# Speed and memory of the desktop game, each figure beside a yardstick doing the
# same work, measured in rounds of the same run (these machines are shared and
# noisy), side by side over the same seconds where both run at once: a plain SDL
# program of our own (tools/bench/raw_sdl.c), with its mixer at the game's period,
# drawing the same image files at the same window size and playing or streaming
# the same sounds. At 960x640 and at 1920x1280, which draws the @4x pictures.
# Each figure is the median over the rounds with its min-max spread; the ratio is
# taken round by round (game / yardstick).
# Not a test; CI does not run it.
#   tools/bench.sh [BUILD_DIR]     (default: build; a release-like build)
# Runs the programs in real X windows under Xvfb with Mesa's software GL.
# Installs what it needs from Debian with apt-get, if anything is missing.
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

rounds=5      # per figure
startPairs=8 # start-up is noisier and cheap

packages=(xvfb strace gcc libc6-dev pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libx11-dev libxtst-dev libgl1-mesa-dri)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "bench: installing ${missing[*]} from Debian with apt-get" >&2
  sudo=
  [ "$(id -u)" = 0 ] || sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# The yardstick, the probe (first present; each play and the mixed buffer after
# it) and the clicker.
flags=$(pkg-config --cflags sdl2 SDL2_mixer SDL2_image)
cc -O2 -I"$src" "$src/tools/bench/raw_sdl.c" -o "$tmp/raw_sdl" $flags \
  $(pkg-config --libs sdl2 SDL2_image SDL2_mixer)
cc -O2 -shared -fPIC "$src/tools/bench/probe.c" -o "$tmp/probe.so" $flags -ldl
cc -O2 "$src/tools/bench/click.c" -o "$tmp/click" -lXtst -lX11

# One X display each, so both programs can run at once without covering or
# stealing each other's clicks. Sets $display.
startX() {
  local n=99
  while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
  Xvfb :$n -screen 0 1920x1280x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -S /tmp/.X11-unix/X$n ] && break || sleep 0.05; done
  display=:$n
}
startX
gameX=$display
startX
rawX=$display
export LIBGL_ALWAYS_SOFTWARE=1
# Start-up runs with HOME elsewhere: keep the real font cache.
export XDG_CACHE_HOME=${XDG_CACHE_HOME:-$HOME/.cache}

assets=$src/assets
# Headless runs are each given their own documents directory; windowed ones share one.
game=("$exe" --assets "$assets" --seed 7)
windowed=()
raw=()

# Every group and image SCENE shows once settled, in content units, one a
# line: NAME KIND X Y W H SRC, X and Y the centre on the screen. Group offsets
# are added; these screens' groups are not scaled.
screenObjects() {
  printf 'wait 3000\ndump\n' |
    "${game[@]}" --data-dir "$tmp/dump" --screen 960x640 --headless --first-scene "$1" --script - |
    awk '
      function field(k, d) { for (i = 5; i <= NF; i++) if (index($i, k "=") == 1) return substr($i, length(k) + 2); return d }
      $2 == "obj" && ($4 == "group" || $4 == "image") {
        depth = (index($0, "obj") - length($1) - 1) / 2
        x = gx[depth - 1] + field("x", 0); y = gy[depth - 1] + field("y", 0)
        if ($4 == "group") { gx[depth] = x; gy[depth] = y; next }
        split(field("scale", "1,1"), s, ",")
        print $3, $4, x, y, field("w", 0) * s[1], field("h", 0) * s[2], field("src", "-")
      }'
}
# The images of SCENE as the yardstick's FILE=X,Y,W,H in window pixels, K pixels to a
# content unit (2 at 960x640, 4 at 1920x1280 for the 480x320 content): each is its @Kx file
# where one exists, as the game picks.
screenImages() { # SCENE K
  screenObjects "$1" | awk -v assets="$assets" -v k="$2" '
    $2 == "image" {
      w = $5 * k; h = $6 * k
      file = assets "/" $7
      variant = file; sub(/\.[^.\/]*$/, "@" k "x&", variant)
      if ((getline line < variant) >= 0) { close(variant); file = variant }
      printf "%s=%d,%d,%d,%d\n", file, $3 * k - (w < 0 ? -w : w) / 2, $4 * k - (h < 0 ? -h : h) / 2, w, h
    }'
}
# Where the centre of the object NAME of SCENE is, in window pixels of a 960x640 window.
objectAt() { screenObjects "$1" | awk -v want="$2" '$1 == want { printf "%d %d\n", $3 * 2, $4 * 2; exit }'; }

# Median [min-max] of the numbers on standard input, with P decimals.
spread() {
  sort -g | awk -v p="$1" -v pre="${2:-}" '
    $1 + 0 == $1 { v[++n] = $1 }
    END {
      if (!n) { print "-"; exit }
      m = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
      f = "%." p "f"
      printf pre f " [" f "-" f "]\n", m, v[1], v[n]
    }'
}
# One row of the table, and the ratio of two plain counts.
line() { printf '%-44s %-22s %-22s %s\n' "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "x%.2f\n", a / b; else print "-" }'; }
# FIGURE "GAME ROUNDS" "YARDSTICK ROUNDS" [P]: each figure's spread and the
# spread of the round-by-round ratios.
row() {
  local p=${4:-1} g r q
  g=$(printf '%s\n' $2 | spread "$p")
  r=$(printf '%s\n' $3 | spread "$p")
  q=$(paste <(printf '%s\n' $2) <(printf '%s\n' $3) |
    awk '$1 + 0 == $1 && $2 + 0 > 0 { print $1 / $2 }' | spread 2 x)
  line "$1" "$g" "$r" "$q"
}

# Starts CMD... on display D in the background, its pid in $pid, its output
# to $out if set.
spawn() {
  local d=$1
  shift
  DISPLAY=$d "$@" >"${out:-/dev/null}" 2>/dev/null &
  pid=$!
  pids+=($pid)
}
end() {
  kill "$@" 2>/dev/null || true
  wait "$@" 2>/dev/null || true
}
# On-CPU time of every thread of a process, in ms (schedstat counts in ns,
# where /proc/PID/stat only has 10 ms ticks).
cpuMs() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%.3f", ns / 1e6 }'; }
# CPU ms per second of each of PIDS over the same idleSeconds, one a line ("-" for one that
# has stopped), so a spell of load on the machine weighs on both alike.
idleSeconds=3
cpuOver() {
  local a=() b=() p i
  for p in "$@"; do a+=("$(cpuMs "$p")"); done
  sleep $idleSeconds
  for p in "$@"; do b+=("$(cpuMs "$p")"); done
  for i in "${!a[@]}"; do
    awk -v a="${a[$i]}" -v b="${b[$i]}" -v s=$idleSeconds 'BEGIN { if (b == "" || a == "") print "-"; else printf "%.2f\n", (b - a) / s }'
  done
}
settle=2.5 # seconds from launch until a screen is still

# 1. CPU per second of a settled screen: game and yardstick run side by side and are
# measured over the same seconds, round after round.
idleRow() {
  local figure=$1 g=() r=() gp rp a b
  shift
  spawn "$gameX" "${windowed[@]}" "$@"
  gp=$pid
  spawn "$rawX" "${yard[@]}"
  rp=$pid
  sleep $settle
  for _ in $(seq $rounds); do
    { read -r a; read -r b; } < <(cpuOver $gp $rp)
    g+=("$a") r+=("$b")
  done
  end $gp $rp
  row "$figure" "${g[*]}" "${r[*]}" 2
}

# CPU ms a frame while a screen moves: from the first present on, over a second, the CPU
# time over the frames presented. Sets $perFrame.
frameMs() { # CMD...
  local log=$tmp/frames.probe a b t0 t1
  rm -f "$log"
  PROBE_FRAMES=1 PROBE_LOG=$log LD_PRELOAD=$tmp/probe.so spawn "$gameX" "$@"
  for _ in $(seq 500); do grep -q present "$log" 2>/dev/null && break || sleep 0.01; done
  t0=$(date +%s%N)
  a=$(cpuMs $pid)
  sleep 1
  b=$(cpuMs $pid)
  t1=$(date +%s%N)
  end $pid
  awk -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" '
    $1 == "frame" && $2 >= t0 && $2 <= t1 { n++ }
    END { if (n > 0) printf "%.2f\n", (b - a) / n; else print "-" }' "$log"
}
# The results screen's stars, title and mascot arriving, against the yardstick drawing the
# same images every frame.
frameRow() {
  local figure=$1 g=() r=()
  for _ in $(seq $rounds); do
    g+=("$(frameMs "${windowed[@]}" --first-scene game_1_end)")
    r+=("$(frameMs "${yard[@]}")")
  done
  row "$figure" "${g[*]}" "${r[*]}" 2
}

# 2. ms from each click to the end of the next mixer callback that starts
# after a play, one a line.
clickDelays() { # CLICKS_FILE PROBE_LOG
  cat "$1" "$2" 2>/dev/null | sort -k2,2n | awk '
    $1 == "click" { t = $2; open = 1 }
    $1 == "mixed" && open { printf "%.3f\n", ($2 - t) / 1e6; open = 0 }'
}
# The median and max of a round's delays.
medianMax() {
  local med min max
  read -r med min max < <(clickDelays "$@" | spread 2 | tr -d '[]' | tr '-' ' ')
  echo "$med ${max:--}"
}
clickRows() { # GAME_X GAME_Y, then the game's arguments
  local x=$1 y=$2 gmed=() gmax=() rmed=() rmax=() gp rp med max
  shift 2
  PROBE_LOG=$tmp/game.probe LD_PRELOAD=$tmp/probe.so spawn "$gameX" "${windowed[@]}" "$@"
  gp=$pid
  PROBE_LOG=$tmp/raw.probe LD_PRELOAD=$tmp/probe.so spawn "$rawX" "${yard[@]}"
  rp=$pid
  sleep $settle
  for _ in $(seq $rounds); do
    DISPLAY=$gameX "$tmp/click" "$x" "$y" 8 >"$tmp/clicks"
    sleep 0.1
    read -r med max < <(medianMax "$tmp/clicks" "$tmp/game.probe")
    gmed+=("$med") gmax+=("$max")
    DISPLAY=$rawX "$tmp/click" 960 640 8 >"$tmp/clicks" # the middle of the display and window
    sleep 0.1
    read -r med max < <(medianMax "$tmp/clicks" "$tmp/raw.probe")
    rmed+=("$med") rmax+=("$max")
  done
  end $gp $rp
  row "click to mixed buffer, median ms" "${gmed[*]}" "${rmed[*]}" 2
  row "click to mixed buffer, max ms" "${gmax[*]}" "${rmax[*]}" 2
}

# 3. ms from launch to the first present.
startMs() {
  local log=$tmp/start.probe t0
  rm -f "$log"
  t0=$(date +%s%N)
  PROBE_LOG=$log LD_PRELOAD=$tmp/probe.so spawn "$gameX" "$@"
  for _ in $(seq 500); do grep -q present "$log" 2>/dev/null && break || sleep 0.01; done
  end $pid
  [ -f "$log" ] || { echo -; return; } # it never presented
  awk -v t0="$t0" '$1 == "present" { printf "%.1f\n", ($2 - t0) / 1e6 }' "$log"
}
# Paired launches, game then yardstick, the order swapped every other pair.
startRow() {
  local figure=$1 g=() r=()
  for i in $(seq $startPairs); do
    if [ $((i % 2)) = 1 ]; then
      g+=("$(startMs "${windowed[@]}")")
      r+=("$(startMs "${yard[@]}")")
    else
      r+=("$(startMs "${yard[@]}")")
      g+=("$(startMs "${windowed[@]}")")
    fi
  done
  row "$figure" "${g[*]}" "${r[*]}"
}

# 4. RSS in MiB over a journey of 30 levels, category after category, on the SDL backend
# (offscreen, each screen drawn once), read after the 10th and the 30th level, against the
# yardstick holding one level's pictures at the same size.
rssMiB() { [ -d /proc/"$1" ] && awk '/^VmRSS:/ { printf "%.1f\n", $2 / 1024 }' /proc/"$1"/status; }
rssRows() { # WxH
  local g10=() g30=() r=() a b
  for _ in $(seq 2); do
    read -r a b < <(python3 "$src/tools/bench/rss_journey.py" "$exe" "$1" 10 30)
    g10+=("$a") g30+=("$b")
    SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 spawn "$rawX" "${yard[@]}"
    sleep $settle
    r+=("$(rssMiB $pid)")
    end $pid
  done
  row "RSS MiB after 10 levels, $1" "${g10[*]}" "${r[*]}"
  row "RSS MiB after 30 levels, $1" "${g30[*]}" "${r[*]}"
  line "  after 30 over after 10 (bound: x1.05)" \
    "$(paste <(printf '%s\n' "${g30[@]}") <(printf '%s\n' "${g10[@]}") | awk '{ print $1 / $2 }' | spread 3 x)" - -
}

echo "bench: $exe on Xvfb $gameX and $rawX, Mesa software GL; $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
echo "median [min-max] over $rounds rounds ($startPairs pairs for start-up); ratio = game / yardstick, round by round"
line figure game yardstick ratio

appear=$assets/audio/audio_appear.mp3
music=$assets/audio/soundtrack.mp3

# The default window, and a maximised one on a large screen, which draws the @4x pictures.
for size in 960x640 1920x1280; do
  k=$((${size%x*} / 480))
  windowed=("${game[@]}" --data-dir "$tmp/docs" --screen "$size")
  raw=("$tmp/raw_sdl" --size "$size")
  echo "-- $size: the game's @${k}x pictures, and the yardstick drawing the same files"
  # Still screens, against the yardstick drawing the same images.
  for scene in menu_game game_1_1; do
    mapfile -t images < <(screenImages $scene $k)
    yard=("${raw[@]}" --dummy --sound "$appear" "${images[@]}")
    idleRow "CPU ms per second, still $scene" --first-scene $scene
  done
  # The start screen streams its music; so does the yardstick, the same file.
  mapfile -t startImages < <(screenImages menu_start $k)
  yard=("${raw[@]}" --dummy --sound "$appear" --music "$music" "${startImages[@]}")
  idleRow "CPU ms per second, menu_start with music"
  startRow "start-up ms, no sound card"
  mapfile -t endImages < <(screenImages game_1_end $k)
  yard=("${raw[@]}" --dummy --animate 5000 "${endImages[@]}")
  frameRow "CPU ms a frame, game_1_end arriving"
  mapfile -t levelImages < <(screenImages game_1_1 $k)
  yard=("${raw[@]}" --dummy --quit-after 4000 "${levelImages[@]}")
  rssRows "$size"
done

echo "-- 960x640"
windowed=("${game[@]}" --data-dir "$tmp/docs" --screen 960x640)
raw=("$tmp/raw_sdl" --size 960x640)
# Click on the level's replay button (it plays on touch began) against the
# yardstick playing the same word on a press.
mapfile -t levelImages < <(screenImages game_1_1 2)
word=$(printf 'wait 2000\ntap @buttonReplay\n' |
  "${game[@]}" --data-dir "$tmp/dump" --headless --first-scene game_1_1 --script - |
  awk '$2 == "audio.play" { f = $4 } END { print f }')
yard=("${raw[@]}" --dummy --sound "$assets/$word" "${levelImages[@]}")
read -r bx by < <(objectAt game_1_1 buttonReplay)
# The 960x640 windows stand in the middle of the 1920x1280 displays.
clickRows $((bx + 480)) $((by + 320)) --first-scene game_1_1

# Start-up with ALSA's null device standing in for a sound card.
mapfile -t startImages < <(screenImages menu_start 2)
mkdir -p "$tmp/card"
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$tmp/card/.asoundrc"
yard=("${raw[@]}" --sound "$appear" --music "$music" "${startImages[@]}")
HOME=$tmp/card startRow "start-up ms, ALSA null device as the card"

# A whole journey headless: its virtual time (the sum of its waits) over the
# wall time of the run, start-up included. No yardstick does the same work.
journey=$src/tests/data/journey.script
virtualMs=$(awk '$1 == "wait" { ms += $2 } END { print ms }' "$journey")
x=()
for i in $(seq $rounds); do
  t0=$(date +%s%N)
  "${game[@]}" --data-dir "$tmp/journey$i" --headless --script "$journey" >/dev/null
  t1=$(date +%s%N)
  x+=("$(awk -v v="$virtualMs" -v t="$((t1 - t0))" 'BEGIN { printf "%.0f\n", v * 1e6 / t }')")
done
line "headless journey ($((virtualMs / 1000)) s), x real time" \
  "$(printf '%s\n' "${x[@]}" | spread 0 x)" - -

# stat() calls of the journey on asset files, against the distinct asset names
# among them: one look-up per name is the floor. One run: the counts do not vary.
strace -f -qq -e trace=stat,lstat,newfstatat,statx -o "$tmp/strace" "${game[@]}" \
  --data-dir "$tmp/strace-docs" --headless --script "$journey" >/dev/null
calls=$(grep -c "\"$assets/" "$tmp/strace" || true)
names=$(grep -o "\"$assets/[^\"]*\"" "$tmp/strace" | sort -u | wc -l)
line "stat() calls on assets, headless journey" "$calls" "$names" "$(ratio "$calls" "$names")"
