#!/bin/bash
# Start-up of Fokuro.exe under Wine beside its floor, a plain dialog from a resource template
# run modally (win32_floor.c, built here with mingw-w64), measured in the same session under
# Xvfb and openbox: time from exec of `wine PROGRAM` to the program's top-level X window
# mapped, first drawn into after the map (XDamage) and given the focus by the window manager
# (FocusIn), the same observer as the Linux benchmark (startup_probe.c). That the focus then
# sits in the first input field is what the Wine smoke test checks; here both programs put
# it there in WM_INITDIALOG, before the window shows.
#
#   tools/startup/bench-startup-wine.sh [--runs N] [--out FILE] [--before EXE] [FOKURO_EXE]
#
# FOKURO_EXE defaults to build/windows/bin/Fokuro.exe (built when missing). --before adds
# the row of a second build (the program before a change). One Wine prefix,
# made here under ja_JP.UTF-8 with the program's font replacement, and one persistent Wine
# server (with the desktop process and services it starts) for all rows, so that no row pays
# for starting them. Each round runs every row once, in a shuffled order, so that load from
# other work on the machine hits them alike; a pause before each run lets the last one's
# windows and processes go first.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
here="$root/tools/startup"
bench="bench-startup-wine"
# shellcheck source-path=SCRIPTDIR source=bench_common.sh
source "$here/bench_common.sh"

runs=20
warmup=3
out=""
program=""
before=""
command_line="tools/startup/bench-startup-wine.sh $*"
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --before) before="$(realpath "$2")"; shift 2 ;;
    -*) echo "bench-startup-wine: unknown option $1" >&2; exit 2 ;;
    *) program="$1"; shift ;;
  esac
done
if [ "$runs" -lt 10 ]; then
  echo "bench-startup-wine: at least 10 runs" >&2
  exit 2
fi
if [ -z "$program" ]; then
  program="$root/build/windows/bin/Fokuro.exe"
  if [ ! -f "$program" ]; then
    (cd "$root" && cmake --preset windows >/dev/null && cmake --build --preset windows --target Fokuro)
  fi
fi
program="$(realpath "$program")"

work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
cleanup() {
  if [ -n "${WINEPREFIX:-}" ]; then wineserver -k 2>/dev/null || true; fi
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP PIPE

cc=${CC:-cc}
$cc -O2 -Wall -Wextra -Werror -o "$work/startup_probe" "$here/startup_probe.c" -lXdamage -lX11
x86_64-w64-mingw32-windres "$here/win32_floor.rc" -O coff -o "$work/win32_floor.res"
x86_64-w64-mingw32-gcc -O2 -Wall -Wextra -Werror -mwindows -static -o "$work/Floor.exe" \
  "$here/win32_floor.c" "$work/win32_floor.res"
# Both builds under the program's own name, each in a folder of its own.
mkdir "$work/fokuro" "$work/before"
cp "$program" "$work/fokuro/Fokuro.exe"
[ -z "$before" ] || cp "$before" "$work/before/Fokuro.exe"

load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
start_display

export LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="$work/prefix"
"$root/tests/win32/make_wine_prefix.sh"
wineserver -w
wineserver -p
wine_version="$(wine --version 2>/dev/null)"

failed=0
# A run whose window was mapped before the probe watched it, or that failed, is tried again.
probe() {
  local try line
  for try in 1 2 3; do
    if line="$("$work/startup_probe" wine "$@")"; then
      echo "$line"
      return 0
    fi
    failed=$((failed + 1))
    [ "$try" -lt 3 ] || { echo "bench-startup-wine: $* failed three times" >&2; return 1; }
  done
}

# Rows: name, then the program and its arguments.
fokuro_windows_path="$(winepath -w "$work/fokuro/Fokuro.exe" 2>/dev/null)"
rows=("floor $work/Floor.exe" "template $work/Floor.exe $fokuro_windows_path"
  "fokuro $work/fokuro/Fokuro.exe")
[ -z "$before" ] || rows+=("before $work/before/Fokuro.exe")
# Each round runs the rows in an order of its own, so that no row always follows the same
# one, and each run waits for the last one's windows and processes to be gone.
round() {
  local i row name
  for i in $(shuf -i 0-$((${#rows[@]} - 1))); do
    row="${rows[$i]}"
    read -r name _ <<<"$row"
    sleep 0.3
    # shellcheck disable=SC2086 # the row's words are the program and its arguments
    probe ${row#* } >>"$work/$1$name.txt"
  done
}
for _ in $(seq "$warmup"); do
  round warmup-
done
for _ in $(seq "$runs"); do
  round ""
done

line() { printf '%-8s %7s %7s %7s %7s %7s %7s %7s %7s\n' "$@"; }
row() {
  local file="$work/$1.txt"
  line "$1" "$(stat "$file" 1 0.5)" "$(stat "$file" 2 0.5)" "$(stat "$file" 3 0.5)" \
    "$(stat "$file" 4 0.5)" "$(stat "$file" 4 0.9)" "$(stat "$file" 7 0.5)" \
    "$(ratio "$(stat "$file" 4 0.5)" "$(stat "$work/floor.txt" 4 0.5)")" \
    "$(ratio "$(stat "$file" 4 0.9)" "$(stat "$work/floor.txt" 4 0.9)")"
}

{
  echo "Start-up under Wine: exec of 'wine PROGRAM' to its top-level mapped, first painted and focused"
  echo "command: $command_line"
  echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores ($(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1)), $(uname -r), $wine_version"
  echo "load average before: $load_before, after: $(cut -d' ' -f1-3 /proc/loadavg) (the machine is shared; rows are interleaved, so load hits them alike)"
  echo "Xvfb + openbox, ja_JP.UTF-8, one persistent Wine server; $runs rounds after $warmup warm-up, each runs every row once, in an order of its own"
  echo "program: $program"
  [ -z "$before" ] || echo "before: $before"
  echo
  line "" "map" "paint" "focus" "ready" "ready" "cpu" "ready" "ready"
  line "" "med ms" "med ms" "med ms" "med ms" "p90 ms" "med ms" "/floor" "/floor"
  line "" "" "" "" "" "" "" "med" "p90"
  row floor
  row template
  row fokuro
  [ -z "$before" ] || row before
  echo
  echo "rows: floor = a plain dialog from a resource template with the program's frame, font and"
  echo "size and one focused input field, run by DialogBoxParamW (win32_floor.c); template = the"
  echo "same floor showing the program's own dialog 102 (read from Fokuro.exe as data), which"
  echo "parts the cost of the window's 24 controls from that of the program's code; fokuro = the"
  echo "program; before = --before. ready = the later of the first paint after the map and the"
  echo "FocusIn. cpu: processor time of the Wine process from exec to its end (closing included)."
  goal() {
    awk -v a="$(stat "$work/$2.txt" "$4" 0.5)" -v b="$(stat "$work/$3.txt" "$4" 0.5)" -v what="$1" \
      'BEGIN { r = a / b; printf "  %s: %.2fx (%s), goal at most 1.2x\n", what, r, (r <= 1.2 ? "met" : "not met") }'
  }
  echo "goals (medians):"
  goal "fokuro / floor, ready" fokuro floor 4
  goal "fokuro / floor, processor time" fokuro floor 7
  echo "  the program's own share: fokuro / template, ready $(ratio "$(stat "$work/fokuro.txt" 4 0.5)" "$(stat "$work/template.txt" 4 0.5)")x, processor time $(ratio "$(stat "$work/fokuro.txt" 7 0.5)" "$(stat "$work/template.txt" 7 0.5)")x"
  if [ -n "$before" ]; then
    echo "  fokuro / before: ready $(ratio "$(stat "$work/fokuro.txt" 4 0.5)" "$(stat "$work/before.txt" 4 0.5)")x, processor time $(ratio "$(stat "$work/fokuro.txt" 7 0.5)" "$(stat "$work/before.txt" 7 0.5)")x"
  fi
  echo "runs tried again: $failed"
} >"$work/report.txt"

cat "$work/report.txt"
if [ -n "$out" ]; then
  cp "$work/report.txt" "$out"
fi
