#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite: plain build with
# warnings as errors, ASan+UBSan, TSan, and a bounded fuzzing run. Every test runs inside
# the private lab network namespace (scripts/lab.sh), with its own Xvfb display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

jobs=$(nproc)
fuzz_seconds=${VELTRANO_FUZZ_SECONDS:-60}

configure_and_build() {  # dir, cmake options...
  local dir=$1
  shift
  cmake -S . -B "$dir" -DVELTRANO_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

echo "== build: plain (-Werror)"
configure_and_build build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== build: ASan+UBSan"
configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DVELTRANO_SANITIZE=address
echo "== build: TSan (scanner only)"
configure_and_build build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANO_SANITIZE=thread \
  -DVELTRANO_GUI=OFF
echo "== build: fuzzer (clang)"
CXX=clang++ configure_and_build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANO_GUI=OFF \
  -DVELTRANO_TESTS=OFF -DVELTRANO_FUZZ=ON

exec scripts/lab.sh scripts/test-in-lab.sh "$fuzz_seconds"
