#!/usr/bin/env bash
# Installs what is missing, builds, and opens the Veltrano Finder window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELTRANO_TESTS=OFF
cmake --build build -j "$(nproc)"
exec build/src/veltrano-finder
