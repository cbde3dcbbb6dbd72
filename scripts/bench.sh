#!/usr/bin/env bash
# Builds a release and measures the scanner against its speed and memory goals inside
# the lab namespace; prints a table.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVELTRANO_GUI=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target scanner_bench veltrano-scan
exec scripts/lab.sh build-bench/bench/scanner_bench
