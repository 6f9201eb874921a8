#!/usr/bin/env bash
# Builds and runs the whole test suite: a normal build and one under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd build && ctest --output-on-failure --parallel "$(nproc)")

bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DORVEX_SANITIZE=ON -DORVEX_BUILD_BENCH=OFF
(cd build-asan && ctest --output-on-failure --parallel "$(nproc)" -LE no-sanitizer)

# The 32-bit driver and its whole suite, built and run in a 32-bit Debian root,
# then the root's isql querying the test server through its unixODBC.
bash scripts/build-x86.sh --test --isql

# The fuzz targets in their own clang configuration: each seed corpus is
# replayed, then each target runs for a few seconds.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DORVEX_BUILD_FUZZ=ON -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target fuzz_targets
bash scripts/fuzz.sh build-fuzz 5
