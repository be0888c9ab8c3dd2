#!/usr/bin/env bash
# Without a display, the program and the run command say that a graphical
# session is needed and fail with status 1, instead of the toolkit aborting.
# Usage: no_display_check.sh <the tavix program> <scripts/run>
set -uo pipefail
program="$1"
run_command="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

expect_plain_failure() {  # <what> <status> <output file>
  local what="$1" status="$2" output="$3"
  if [[ "$status" -ne 1 ]]; then
    echo "FAIL: $what ended with status $status, not 1"; cat "$output"; failures=$((failures + 1))
  elif ! grep -q "needs a graphical session" "$output"; then
    echo "FAIL: $what did not say that a graphical session is needed"; cat "$output"
    failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}

# No display named at all: the program's own check.
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program") >"$work/out" 2>&1
expect_plain_failure "the program without DISPLAY" $? "$work/out"

# A display that is not there: the toolkit's fatal start-up message is caught.
(cd "$work" && env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:64999 "$program") >"$work/out" 2>&1
expect_plain_failure "the program with an unreachable DISPLAY" $? "$work/out"

# The run command stops before it installs or builds anything: a cmake that
# records being called stands first on the PATH.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho CMAKE-CALLED\nexit 99\n' >"$work/bin/cmake"
chmod +x "$work/bin/cmake"
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/bin:$PATH" \
  "$run_command") >"$work/out" 2>&1
status=$?
if grep -q CMAKE-CALLED "$work/out"; then
  echo "FAIL: scripts/run went on to build without a display"; failures=$((failures + 1))
fi
expect_plain_failure "scripts/run without DISPLAY" "$status" "$work/out"

exit $((failures > 0))
