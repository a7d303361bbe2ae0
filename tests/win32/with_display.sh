#!/usr/bin/env bash
# Runs a command with an X display of its own (Xvfb, found through -displayfd, and openbox),
# as windows made under Wine need one. Wine gets a prefix of its own for it: a Wine server
# left running by a test without a display would make no windows on this one. Fails when
# no X server can start: a test that cannot run has not passed.
#
#   with_display.sh COMMAND...
set -u

for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null 2>&1 || { echo "with-display: FAIL: no $tool (scripts/install-deps.sh)"; exit 1; }
done
work="$(mktemp -d)"
pids=()
export WINEPREFIX="${FOKURO_WINE_PREFIX:-$PWD/wine-prefix}-display"
cleanup() {
  local pid
  command -v wineserver >/dev/null 2>&1 && wineserver -k 2>/dev/null
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "with-display: FAIL: Xvfb did not start"; exit 1; }
DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export DISPLAY
mkdir "$work/home"
HOME="$work/home" openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

command -v wineserver >/dev/null 2>&1 && wineserver -k 2>/dev/null
"$@"
