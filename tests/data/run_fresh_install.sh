#!/usr/bin/env bash
# A build made the way ./play.sh makes it, in a tree of its own: it installs into a prefix
# with a space in it and uninstalls to nothing (run_install.sh as-built), and building it
# again with nothing changed writes nothing and says nothing of the stand-ins or icons.
#   run_fresh_install.sh SOURCE_DIR
set -euo pipefail
src=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
build=$tmp/build
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target french_quiz assets >/dev/null
cmake --build "$build" -j"$(nproc)" --target french_quiz assets >"$tmp/again" 2>&1
if grep -Ei 'generat|drawing|writing' "$tmp/again"; then
  echo "fresh install: a build with nothing changed still made stand-ins or icons" >&2
  exit 1
fi
bash "$src/tests/data/run_install.sh" cmake "$build" "$src" org.example.french_quiz as-built
