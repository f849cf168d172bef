#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and
# runs every test under them; fails on a failing test or on any error a sanitizer reports.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_SANITIZE=ON -DKV_BUILD_BENCH=OFF "$@"
cmake --build build-asan -j"$(nproc)"
cd build-asan
# One board view test asks for a buffer of QWIDGETSIZE_MAX squared on purpose: the allocation
# must fail as it does outside ASan, not end the run. Leaks are checked too: the suite has none,
# Qt's and fontconfig's included, so a new one is ours.
export ASAN_OPTIONS="allocator_may_return_null=1:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
