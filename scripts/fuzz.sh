#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang, libFuzzer and the sanitizers)
# and runs each for a bounded time on its corpus (tests/fuzz/corpus/<target>).
# Fails on any crash, hang, leak or sanitizer report.
# Usage: scripts/fuzz.sh [seconds per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

for target in settings journal; do
  # New inputs go to a scratch folder; the kept corpus is only read.
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  dict=()
  [[ -f tests/fuzz/$target.dict ]] && dict=(-dict="tests/fuzz/$target.dict")
  echo "fuzzing $target for ${seconds}s"
  build/fuzz/${target}_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -print_final_stats=1 -artifact_prefix=build/fuzz/${target}- "${dict[@]}" \
    "$scratch" tests/fuzz/corpus/$target 2>build/fuzz/$target.log \
    || { tail -n 40 build/fuzz/$target.log; echo "fuzzing $target failed" >&2; exit 1; }
  grep -E "^stat::number_of_executed_units|^Done" build/fuzz/$target.log || true
  rm -rf "$scratch"
  trap - EXIT
done
