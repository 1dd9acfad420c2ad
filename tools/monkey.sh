#!/usr/bin/env bash
# The long monkey run: the suite's random-play driver for a million events (not run in CI).
#   tools/monkey.sh [EVENTS] [FIRST_SEED]
# Set SANITIZE=1 to build and run it with AddressSanitizer and UBSan (much slower).
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-1000000}
seed=${2:-$(date +%s)}
if [[ ${SANITIZE:-0} == 1 ]]; then
  dir=build-monkey-asan
  cmake -S . -B "$dir" -DQUIZ_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DQUIZ_GENERATE_ASSETS=OFF >/dev/null
else
  dir=build-monkey
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIZ_GENERATE_ASSETS=OFF >/dev/null
fi
cmake --build "$dir" -j8 --target quiz_tests
echo "monkey: $events events from seed $seed"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
QUIZ_MONKEY_EVENTS=$events QUIZ_MONKEY_SEED=$seed \
  "$dir/quiz_tests" --gtest_filter='Monkey.*'
