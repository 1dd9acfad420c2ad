#!/usr/bin/env bash
# Installs the game into a temporary prefix and checks what a desktop needs: the launcher
# and the metainfo pass their validators and name each other, the icons are there at their
# sizes, every asset is installed, and the installed game plays tests/data/journey.script
# from another folder on the installed assets alone; the uninstall target then leaves nothing
# of it. A staged install (DESTDIR) into a prefix that needs quoting gives a launcher naming
# the binary under the prefix. With "as-built", the tree is installed as its build left it.
#   run_install.sh CMAKE BUILD_DIR SOURCE_DIR APP_ID [as-built]
set -euo pipefail
cmake=$1 build=$2 src=$3 id=$4 as_built=${5:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "install: $1" >&2
  exit 1
}
for tool in desktop-file-validate appstreamcli identify python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup-debian.sh installs it)"
done

# The program a launcher's Exec line starts, unquoted as a desktop reads it.
exec_of() {
  python3 - "$1" <<'PY'
import re, sys
value = next(l[5:].rstrip("\n") for l in open(sys.argv[1], encoding="utf-8") if l.startswith("Exec="))
value = re.sub(r"\\(.)", lambda m: {"s": " ", "n": "\n", "t": "\t", "r": "\r"}.get(m.group(1), m.group(1)), value)
value = value.replace("%%", "%")
quoted = re.match(r'"((?:[^"\\]|\\["`$\\])*)"', value)  # inside, \ escapes " ` $ and itself
print(re.sub(r'\\(.)', r"\1", quoted.group(1)) if quoted else value.split(" ")[0])
PY
}

# The launcher and the metainfo under one prefix (the staged copy lies under DESTDIR).
check_desktop() {
  local root=$1 prefix=$2
  local desktop=$root$prefix/share/applications/$id.desktop
  local metainfo=$root$prefix/share/metainfo/$id.metainfo.xml
  [ -f "$desktop" ] || fail "no launcher $desktop"
  # Only hints are let through: the categories asked for hold two main ones.
  desktop-file-validate "$desktop" >"$tmp/validate" 2>&1 || true
  if grep -v ': hint: ' "$tmp/validate" >&2; then fail "desktop-file-validate refused $desktop"; fi
  appstreamcli validate --no-net "$metainfo" >"$tmp/validate" 2>&1 ||
    { cat "$tmp/validate" >&2; fail "appstreamcli refused $metainfo"; }
  grep -qx 'Categories=Education;Game;KidsGame;' "$desktop" || fail "wrong Categories"
  for key in Name Comment 'Comment\[fr\]' Keywords 'Keywords\[fr\]'; do
    grep -q "^$key=." "$desktop" || fail "no $key in the launcher"
  done
  grep -qx "Icon=$id" "$desktop" || fail "the launcher's icon is not $id"
  grep -qF "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
  grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
  local program
  program=$(exec_of "$desktop")
  [ "$program" = "$prefix/bin/french_quiz" ] || fail "Exec starts '$program', not $prefix/bin/french_quiz"
  [ -x "$root$program" ] || fail "Exec names $program, which is not installed"
}

# A tree built without asset generation has not drawn the icons yet.
[ "$as_built" = as-built ] || "$cmake" --build "$build" --target icons >/dev/null
prefix="$tmp/my games/prefix" # a space, as in many a home folder
"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }
check_desktop "" "$prefix"
# Pedantic too: it asks for a release, which the build's version gives.
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" >"$tmp/validate" 2>&1 ||
  { cat "$tmp/validate" >&2; fail "appstreamcli --pedantic refused the metainfo"; }
grep -q "Name=French Picture Quiz" "$prefix/share/applications/$id.desktop" || fail "the launcher's name"

for n in 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${n}x${n}/apps/$id.png
  [ -f "$icon" ] || fail "no ${n}px icon"
  [ "$(identify -format '%w %h' "$icon")" = "$n $n" ] || fail "the ${n}px icon is not ${n}x$n"
done

# Others' work in the assets comes with its licences, where this tree generated the assets.
if [ -f "$build/licenses/THIRD-PARTY.md" ]; then
  doc=$prefix/share/doc/french_quiz
  [ -f "$doc/THIRD-PARTY.md" ] || fail "no THIRD-PARTY.md under $doc"
  for f in "$build"/licenses/*; do
    cmp -s "$f" "$doc/$(basename "$f")" || fail "$(basename "$f") is not installed under $doc"
  done
fi
installed=$prefix/share/french_quiz/assets
# The window shows the launcher's own icon, drawn alike.
cmp -s "$prefix/share/icons/hicolor/256x256/apps/$id.png" "$installed/images/app_icon.png" ||
  fail "the window's icon is not the launcher's 256px one"
(cd "$src/assets" && find . -type f ! -name .generated ! -name '.tmp*' | sort) >"$tmp/source"
(cd "$installed" && find . -type f | sort) >"$tmp/installed"
diff "$tmp/source" "$tmp/installed" >&2 || fail "the installed assets differ from assets/ (left: source)"

# Anywhere but the source or build tree, with the trace and problems both kept.
mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
"$prefix/bin/french_quiz" --headless --script "$src/tests/data/journey.script" \
  --data-dir "$tmp/documents" --seed 3 >"$tmp/log" 2>&1 || fail "the installed game stopped with exit code $?"
if grep -E 'missing (image|sound) ' "$tmp/log" >&2; then fail "the installed game lacks assets"; fi
grep -qF 'file.append player.txt highScore_game_2=10,' "$tmp/log" ||
  fail "the installed game did not play the category through"

# The installed tree is the one read, not the source tree the binary was built from.
rm "$installed/audio/soundtrack.mp3"
echo 'wait 100' >"$tmp/short.script"
"$prefix/bin/french_quiz" --headless --script "$tmp/short.script" --data-dir "$tmp/documents" \
  >"$tmp/log" 2>&1 || fail "the short run stopped with exit code $?"
grep -qF 'missing sound audio/soundtrack.mp3' "$tmp/log" ||
  fail "the installed game did not read its own assets"

# The uninstall target takes away every file and the folders the install made, and no more.
(cd "$tmp" && "$cmake" --build "$build" --target uninstall >/dev/null) || fail "uninstall failed"
[ ! -e "$tmp/my games" ] || fail "left after uninstall: $(find "$tmp/my games" | head -n 5)"
mkdir -p "$prefix/share"
echo mine >"$prefix/share/notes"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
"$cmake" --build "$build" --target uninstall >/dev/null
[ "$(cd "$tmp/my games" && find . | sort | tr '\n' ' ')" = ". ./prefix ./prefix/share ./prefix/share/notes " ] ||
  fail "uninstall touched what was there before: $(cd "$tmp/my games" && find .)"

# Packagers stage with DESTDIR; the launcher still names the final place.
# shellcheck disable=SC2016 # a literal $, which the launcher must escape
odd='/opt/French quiz (test) $HOME'
DESTDIR=$tmp/stage "$cmake" --install "$build" --prefix "$odd" >/dev/null
check_desktop "$tmp/stage" "$odd"
echo "install ok"
