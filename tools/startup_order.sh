#!/usr/bin/env bash
# The front end's start-up order: the functions a typical run executes, in the order it first
# calls them, for the linker to lay out side by side (lld's --symbol-ordering-file). A run then
# pages in a few neighbouring pages of code instead of one here and one there, which is most of
# what a short-lived process spends beyond the work itself.
#
#   tools/startup_order.sh FRONT_END... > src/app/startup.order
#       Writes the order from runs of each front end given (say the default and the bench
#       builds: optimisation levels inline differently, so each adds what it calls).
#   tools/startup_order.sh --check ORDER_FILE FRONT_END
#       Fails, naming them, when the runs call a function of this program or of the C++ library
#       that ORDER_FILE leaves out: the order has drifted from the code. The C library's names
#       are not checked, as they depend on the processor (its string functions) and the system.
#
# Needs valgrind (callgrind records every function a run enters, mangled).
set -euo pipefail

# Hook handlers start the front end on every agent event; a few everyday commands besides.
training_runs=(
  "hook-check"
  "hook-idle"
  "hook-prompt"
  "hook-subagent-start"
  "hook-subagent-stop"
  "plugin-session-start"
  "session-resume"
  "send peer --deferred"
  "poll me --timeout 5"
  "live start waffle --period 60"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every function one run enters, in order of first appearance, mangled.
functions_entered() {
  local front_end=$1 words=$2 profile=$work/callgrind.out
  # shellcheck disable=SC2086 # the training words split on purpose
  valgrind --tool=callgrind --demangle=no --callgrind-out-file="$profile" \
    "$front_end" $words >/dev/null 2>"$work/valgrind.log" ||
    { cat "$work/valgrind.log" >&2; echo "$front_end $words failed" >&2; return 1; }
  sed -n 's/^c\{0,1\}fn=([0-9]*) //p' "$profile" | grep -v '^(\|^0x'
}

# The order of every training run of every front end, each name once. A C library string
# function is chosen by processor at start-up (valgrind reports its own choice), so every
# variant the binary holds of a function called goes in.
order_of() {
  local front_end words variants='(sse2|ssse3|sse4_1|sse42|avx|avx2|evex|avx512)'
  for front_end; do
    for words in "${training_runs[@]}"; do
      functions_entered "$front_end" "$words"
    done >"$work/entered"
    nm --defined-only "$front_end" | awk '{print $3}' | sort -u >"$work/defined"
    while read -r name; do
      echo "$name"
      if [[ $name =~ ^(__[a-z0-9]+)_$variants ]]; then
        grep -E "^${BASH_REMATCH[1]}_$variants" "$work/defined" || true
      fi
    done <"$work/entered"
  done | awk '!seen[$0]++'
}

if [[ ${1-} == --check ]]; then
  (($# == 3)) || { echo "usage: $0 --check ORDER_FILE FRONT_END" >&2; exit 2; }
  order_file=$2
  order_of "$3" | grep -E '^_Z|^_GLOBAL__' | sort -u >"$work/needed"
  grep -v '^#' "$order_file" | sort -u >"$work/listed"
  missing=$(comm -23 "$work/needed" "$work/listed")
  if [[ -n $missing ]]; then
    echo "$order_file leaves out functions the front end's start-up calls:" >&2
    while read -r name; do echo "  $name"; done <<<"$missing" >&2
    echo "regenerate it: tools/startup_order.sh FRONT_END... > $order_file" >&2
    exit 1
  fi
  echo "$order_file lists every function of the front end's start-up ($(wc -l <"$work/needed") checked)"
  exit 0
fi

(($# >= 1)) || { echo "usage: $0 FRONT_END... > ORDER_FILE | $0 --check ORDER_FILE FRONT_END" >&2; exit 2; }
echo "# The functions a typical run of the front end enters, first called first, for the linker"
echo "# to place together. Made by tools/startup_order.sh; do not edit: run it again, on the"
echo "# front ends of the default and the bench presets, when a test says this has drifted."
order_of "$@"
