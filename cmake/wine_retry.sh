#!/bin/sh
# The emulator through which CTest runs each Windows test program under Wine:
#
#   wine_retry.sh PROGRAM [WORD...]
#
# Wine is the `wine` on PATH (the one the toolchain file found), so that the emulator is one
# word wherever a build passes it on.
#
# Now and then Wine fails to start a program at all: it exits at once with a failure status and
# nothing written on either stream. That, and only that, is tried again, up to three tries in
# all; anything a program printed is passed on as it is, with its status. Each retried attempt
# is appended to the file named by RAVLET_WINE_RETRY_LOG (standard error would change what the
# tests compare), so that an intermittent failure of a program itself shows in the log.
wine=wine
out=$(mktemp) || exit 125
err=$(mktemp) || exit 125
trap 'rm -f "$out" "$err"' EXIT
attempt=1
while :; do
  status=0
  "$wine" "$@" >"$out" 2>"$err" || status=$?
  if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ] || [ "$attempt" -ge 3 ]; then
    break
  fi
  if [ -n "${RAVLET_WINE_RETRY_LOG:-}" ]; then
    printf '%s attempt %d: status %d, nothing written: %s\n' "$(date +%T)" "$attempt" "$status" \
      "$*" >>"$RAVLET_WINE_RETRY_LOG"
  fi
  attempt=$((attempt + 1))
done
cat "$out"
cat "$err" >&2
exit "$status"
