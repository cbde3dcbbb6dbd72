#!/usr/bin/env bash
# The test runs proper, called by scripts/test.sh inside the lab namespace.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ "${VELTRANO_LAB:-}" == "inside" ]] || { echo "run through scripts/lab.sh" >&2; exit 1; }
fuzz_seconds=$1

# A display of our own for the window tests.
display=:77
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/tmp/veltrano-xvfb.log 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  xdpyinfo -display "$display" >/dev/null 2>&1 && break
  sleep 0.1
done
export DISPLAY=$display

status=0
for build in build-test build-asan build-tsan; do
  echo "== tests: $build"
  ASAN_OPTIONS=detect_leaks=1 TSAN_OPTIONS=halt_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$build" --output-on-failure -j 2 || status=1
done

echo "== fuzzing line reading and classification for ${fuzz_seconds}s"
mkdir -p build-fuzz/corpus
build-fuzz/tests/fuzz/answer_fuzz -max_total_time="$fuzz_seconds" -max_len=300000 \
  -print_final_stats=1 build-fuzz/corpus tests/fuzz/seeds 2>&1 | tail -n 5 || status=1

exit $status
