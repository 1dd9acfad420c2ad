#!/usr/bin/env bash
# Set up, build and start the game (only the game and its stand-in assets: ./test.sh builds
# the tests).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup-debian.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target french_quiz assets
exec ./build/french_quiz "$@"
