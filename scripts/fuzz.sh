#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs each for SECONDS
# (default 60). Needs clang-14 and libfuzzer-14-dev. New inputs go to build-fuzz/corpus/<target>;
# an input that fails is kept as build-fuzz/artifacts/<target>-crash-... (or -timeout-, -oom-).
# Every target runs; the script fails when one of them failed.
# KV_FUZZ_BUILD names another build directory, KV_FUZZ_JOBS the number of build jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${KV_FUZZ_BUILD:-build-fuzz}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
      -DKV_FUZZ=ON -DKV_BUILD_TESTS=OFF -DKV_BUILD_BENCH=OFF
targets=(schedulefile settings fdx fountain plaintext template callsheet picture)
cmake --build "$build" -j"${KV_FUZZ_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"
mkdir -p "$build/artifacts"
failed=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$build/artifacts/$t-")
  # The shipped report templates are up to about 21 KB; the other seeds stay under 16 KB.
  case "$t" in
    template) options+=(-max_len=32768) ;;
    *) options+=(-max_len=16384) ;;
  esac
  if [[ -f "fuzz/dict/$t.dict" ]]; then
    options+=(-dict="fuzz/dict/$t.dict")
  fi
  echo "fuzz_$t: ${seconds} s"
  # The first folder collects what the run finds; the seeds in fuzz/corpus stay as committed.
  if ! QT_QPA_PLATFORM=offscreen "$build/bin/fuzz_$t" "$build/corpus/$t" "fuzz/corpus/$t" "${options[@]}"; then
    failed+=("$t")
  fi
done
if ((${#failed[@]})); then
  echo "fuzz targets that failed: ${failed[*]} (inputs in $build/artifacts)" >&2
  exit 1
fi
