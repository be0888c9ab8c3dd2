#!/usr/bin/env bash
# Under a file-size limit (ulimit -f), a write past the limit sends the
# writer SIGXFSZ, which ends a program by default with its unsaved work. The
# program, as it starts, turns such a write into a failed write instead: it
# ignores the signal, so the write fails with "File too large" and is
# reported like any other. Here the program is started under a limit and,
# once it is running, sent the signal the system would send it: it must go
# on running.
# Usage: size_limit_check.sh <the tavix program>
set -uo pipefail
program="$(realpath "$1")"
work="$(mktemp -d)"
pid=""
trap '[[ -n "$pid" ]] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# Bit 25 of the mask of ignored signals: SIGXFSZ.
ignores_xfsz() {
  local mask
  mask=$(awk '/^SigIgn:/ {print $2}' "/proc/$1/status" 2>/dev/null) || return 1
  [[ -n "$mask" ]] && (( (16#$mask >> 24) & 1 ))
}

# Its runtime folder is in the work folder too: where the session names none,
# the toolkit would make one in the temporary folder and leave it there.
mkdir -m 700 "$work/runtime"
(
  cd "$work" || exit 99
  ulimit -f 1
  exec env QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$work/data" HOME="$work" \
    XDG_RUNTIME_DIR="$work/runtime" "$program"
) >"$work/out" 2>&1 &
pid=$!

# Give the program up to 20 seconds to reach its own start-up; the signal is
# sent then whatever it says.
for _ in $(seq 200); do
  ignores_xfsz "$pid" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"
  echo "FAIL: the program ended on its own under the limit, with status $?"; cat "$work/out"
  exit 1
fi
kill -XFSZ "$pid"
sleep 1
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"
  echo "FAIL: a write past the file-size limit ended the program (status $?)"; cat "$work/out"
  pid=""
  exit 1
fi
echo "ok: the program ignores SIGXFSZ and goes on running under the limit"
exit 0
