#!/usr/bin/env bash
# Instructions per physics step (callgrind, unaffected by machine load) of the engine and of its
# bare-Bullet twin for each scene of SceneTwinBench.cpp.
#   bench/step-instructions.sh [BENCH_BINARY]
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build/default/bench/quadflight_bench}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
for scene in Default Statics1000 Statics10000 Bodies100; do
  line="$scene"
  for fn in engineSteps twinSteps; do
    valgrind --tool=callgrind --callgrind-out-file="$out/cg" --collect-atstart=no \
      --toggle-collect="*${fn}*" "$bin" --benchmark_filter="BM_SceneVsTwin_${scene}\$" \
      --benchmark_min_time=0.5 >/dev/null 2>&1
    total="$(callgrind_annotate "$out/cg" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')"
    # One Bullet step per physics step, on both sides.
    steps="$(callgrind_annotate --threshold=100 --tree=caller "$out/cg" 2>/dev/null | grep -B1 '\*.*stepSimulation' |
      grep -oE '\([0-9,]+x\)' | head -1 | tr -dc 0-9)"
    line="$line ${fn}=$((total / steps))"
  done
  echo "$line instructions/step"
done
