#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs each for SECONDS
# (default 60). Needs clang-14 and libfuzzer-14-dev. New inputs go to build-fuzz/corpus/<target>;
# an input that fails is kept as build-fuzz/artifacts/<target>-crash-... (or -timeout-, -oom-).
# Every target runs, side by side; the script fails when one of them failed.
# KV_FUZZ_BUILD names another build directory, KV_FUZZ_JOBS the number of build jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${KV_FUZZ_BUILD:-build-fuzz}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
      -DKV_FUZZ=ON -DKV_BUILD_TESTS=OFF -DKV_BUILD_BENCH=OFF
targets=(schedulefile settings fdx fountain plaintext template callsheet picture talent)
cmake --build "$build" -j"${KV_FUZZ_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"
mkdir -p "$build/artifacts" "$build/logs"
# Targets run side by side, as many at a time as there are cores (KV_FUZZ_PARALLEL to change it);
# each one's output is printed when it ends.
parallel="${KV_FUZZ_PARALLEL:-$(nproc)}"
run_target() {
  local t="$1"
  mkdir -p "$build/corpus/$t"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                 -artifact_prefix="$build/artifacts/$t-")
  # The shipped report templates are up to about 21 KB; the other seeds stay under 16 KB.
  case "$t" in
    template) options+=(-max_len=32768) ;;
    *) options+=(-max_len=16384) ;;
  esac
  if [[ -f "fuzz/dict/$t.dict" ]]; then
    options+=(-dict="fuzz/dict/$t.dict")
  fi
  # The first folder collects what the run finds; the seeds in fuzz/corpus stay as committed.
  QT_QPA_PLATFORM=offscreen "$build/bin/fuzz_$t" "$build/corpus/$t" "fuzz/corpus/$t" "${options[@]}" \
    > "$build/logs/$t.log" 2>&1
}
declare -A running=()
failed=()
finish_one() {
  local pid status=0
  wait -n -p pid || status=$?
  local t="${running[$pid]}"
  unset "running[$pid]"
  echo "== fuzz_$t (exit $status)"
  tail -n 40 "$build/logs/$t.log"
  if ((status != 0)); then
    failed+=("$t")
  fi
}
for t in "${targets[@]}"; do
  while ((${#running[@]} >= parallel)); do
    finish_one
  done
  echo "fuzz_$t: ${seconds} s"
  run_target "$t" &
  running[$!]="$t"
done
while ((${#running[@]})); do
  finish_one
done
if ((${#failed[@]})); then
  echo "fuzz targets that failed: ${failed[*]} (inputs in $build/artifacts, logs in $build/logs)" >&2
  exit 1
fi
