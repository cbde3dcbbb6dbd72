#!/usr/bin/env bash
# Builds a release and measures the scanner and the window against their speed and memory
# goals inside the lab namespace; prints tables.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVELTRANO_GUI=ON -DVELTRANO_TESTS=ON >/dev/null
cmake --build build-bench -j "$(nproc)" >/dev/null
scripts/lab.sh build-bench/bench/scanner_bench
echo
echo "| measure | measured | goal | met |"
echo "|---|---|---|---|"
build-bench/bench/window_frame_bench
scripts/lab.sh bench/window_bench.sh build-bench/src/veltrano-finder build-bench/bench/first_frame
