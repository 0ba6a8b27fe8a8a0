#!/usr/bin/env bash
# Start-up of the front end against a statically linked empty C++ program: medians of CPU time,
# wall time and page faults over paired runs (bench/startup_pairs.cpp), then hyperfine -N's own
# figures for the same two commands as a cross-check where hyperfine is installed.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]      (defaults: build/bench, 300)
#
# BUILD_DIR is a build with RAVLET_BUILD_BENCH=ON (the bench preset's build/bench); its front
# end is the one measured. `hook-check` stands for the hook handlers that start it on every
# agent event.
set -euo pipefail
build=${1:-build/bench}
runs=${2:-300}
ravlet=$build/ravlet
empty=$build/bench/ravlet_startup_empty
pairs=$build/bench/ravlet_startup_pairs
for program in "$ravlet" "$empty" "$pairs"; do
  [[ -x $program ]] || { echo "missing $program: build $build with RAVLET_BUILD_BENCH=ON" >&2; exit 2; }
done

# How each was linked, and by which linker where it left its name (lld does, GNU ld does not).
describe() {
  local linker
  linker=$(readelf -p .comment "$1" 2>/dev/null | grep -o 'Linker: .*' | head -n 1) || true
  echo "$1: $(file -b "$1" | grep -o 'statically linked\|dynamically linked')${linker:+, $linker}"
}
describe "$ravlet"
describe "$empty"
echo "== $runs paired runs: ravlet hook-check against the empty program"
"$pairs" "$runs" "$ravlet" hook-check -- "$empty"

if command -v hyperfine >/dev/null; then
  echo "== hyperfine -N, $runs runs each (not paired)"
  json=$(mktemp)
  trap 'rm -f "$json"' EXIT
  hyperfine -N --style basic --warmup 20 --runs "$runs" --export-json "$json" \
    "$ravlet hook-check" "$empty"
  grep -o '"command": "[^"]*"\|"median": [0-9.e+-]*' "$json" | paste - - |
    sed 's/"command": "\(.*\)"\t"median": \(.*\)/median wall \2 s   \1/'
fi
